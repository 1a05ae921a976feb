// The 3D window in the stand-in host's project file:
//
//     model3d box=0,0,4,4,0,3 version=12 notable nosight
//                 the model's box (xMin,yMin,xMax,yMax,zMin,zMax; none: the bodies' union), the
//                 modeler's table version (13 when left out), no model function table, no sight
//     projection perspective camera=1,2,1.6 target=5,6,1.2
//     projection parallel
//     projection bytes=HEX
//                 the 3D window's view ('GP3D'); none: a parallel view; bytes: the record's bytes
//                 up to its last non-zero one, where the perspective line does not make them
//
// Each statement is written only when something differs from a fresh project.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct HostServices;

// One word: (key, value), the value empty for a bare word.
typedef std::vector<std::pair<std::string, std::string>> Model3DWords;

// Reader: false with the reason for an unknown word or a malformed value.
bool ReadModel3DStatement(HostServices& services, const Model3DWords& words, std::string& error);
bool ReadProjectionStatement(HostServices& services, const Model3DWords& words, std::string& error);
// Writer: the two statements when they differ from a fresh project.
void WriteModel3DStatements(std::ostream& out, const HostServices& services);
// A fresh project's 3D window.
void ClearModel3D(HostServices& services);

}  // namespace sim
