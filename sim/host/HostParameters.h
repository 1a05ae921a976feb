// The stand-in host's library-part parameters: rows of parameter records with their array values
// as bytes and optional value ranges, the handles made of them, and the parameter editing goodies.
//
// A parameter handle handed out is always new, and so is every array handle its records hold; the
// caller frees the records' array handles with the handle. An element keeps its parameters in its
// memo's field at byte 16 as the bytes of EncodeParameters.
//
// Goodies (each logged as "Goodies <code>", failable as every host call):
// - 'OPAR' (ParameterOpenRecord*): opens one edit of the parameters of the current database's
//   element of typeID and index, else of the library part of libIndex, else of the tool defaults of
//   typeID and variation. Ranges are the library part's (libIndex, for an element without one the
//   part its record places). An edit already open: HostErrBadParameters; an unknown element or
//   part: HostErrMissing.
// - 'CHGP' (ParameterChangeRecord*): the parameter of the name (ASCII case ignored) takes the value
//   at (row, column), a number clamped into its range; HostErrMissing for an unknown name,
//   HostErrBadParameters outside an edit or the array's shape.
// - 'GPAR' (ParameterGetRecord*): a new handle of the edited parameters and the part's A and B.
// - 'CPAR' (): ends the edit; the element, part or defaults take the parameters.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

namespace sim {

class SimHost;

struct HostLibParameter {
	HostLibParameter();
	// A record's copy; its array handle is not kept (arrayBytes hold an array's values).
	HostLibParameter(const LibPartParameterRecord& record);  // NOLINT: rows are made of records

	LibPartParameterRecord record;  // arrayHandle always null
	std::string arrayBytes;         // an array's values, as its handle holds them
	bool hasRange = false;
	double rangeMin = 0.0;
	double rangeMax = 0.0;
};

using HostParameterRows = std::vector<HostLibParameter>;

// A new handle of the rows' records with new array handles; null for no rows or no memory (then
// nothing stays made).
GSHandle NewParameterHandle(const HostParameterRows& rows, GSErrCode& error);
// The rows of a handle of records: whole records only, array handles read when live.
HostParameterRows ReadParameterHandle(GSConstHandle handle);
// Frees the live array handles the records of a parameter handle hold.
void FreeParameterArrays(GSHandle handle);
// The bytes an element's memo field 16 keeps, and back (bad bytes give the rows read so far).
std::string EncodeParameters(const HostParameterRows& rows);
HostParameterRows DecodeParameters(const std::string& bytes);

// The one parameter edit open, if any.
struct HostParameterEdit {
	enum class Owner { None, Element, Part, Defaults };
	Owner owner = Owner::None;
	GS::Guid guid;
	Int32 libIndex = 0;
	std::pair<UInt8, UInt32> tool{0, 0};
	double a = 0.0;
	double b = 0.0;
	HostParameterRows rows;
};

// The memo field of an element's parameters (byte 16).
constexpr UInt32 ParameterMemoField = MemoField(16);

// Answers the editing goodies; false for another selector.
bool HostParameterGoodies(SimHost& host, UInt32 selector, void* first, GSErrCode& error);

}  // namespace sim
