// The stand-in host's project file (.zrp): a readable text of the whole project the store holds,
// one statement a line, children indented under their parent, "#" comments outside quotes.
//
//   layer 2 name="Hidden" hidden locked        attributes (layers: hidden, locked, outside, flags=;
//   attribute 1 3 bytes=HEX                      any other, or one that holds more than its line
//                                                tells: AttributeStatements.h)
//   storey 0 level=0 name="Ground" current     storeys in host order (number=, marked); toplevel 9
//   guids 7                                    the highest GUID number the host ever gave (when
//                                              the project's GUIDs no longer hold it)
//   defaults text layer=3                      tool defaults of a kind or a type number
//                                              (variation=, the record's fields; "tool" reads alike;
//                                              bytes.OFFSET=HEX, memo.FIELD=HEX, parameters=HEX and
//                                              range.ROW=LOW..HIGH, "unset" for a tool without a
//                                              record)
//   section 1,101 title="S-01" current window  databases in file order: plan, section, detail,
//     wall @w1 layer=1 observed                  model, layout, master, elevation, interior,
//       link @w2                                 worksheet, document3d, database TYPE 1,7; keys
//       userdata version=1 sign=0x5757 <<END      name=, title=, master=1,7, scale=, extent=,
//     ...                                        zoom= (x,y,x,y), pixel=, layout.FIELD=,
//                                                layout.bytes.OFFSET=HEX (bytes no field shows)
//     END
//     select @w1 @w2                           the database's selection, in order
//   moduledata NAME version=1 sign=0 <<END     module data (no heredoc: no handle)
//   part 3 name="Chair" type=4 a=1 b=0.5       a library part by index (parts before it hold
//     param A length 0.5 range=0.3..1.2          their places), its default parameters: name
//     param T text "x"                            (quoted when no plain word, "" the empty one),
//     param L length 2x3 0,1,2,3,4,5              type word (integer ... title), a value, or RxC
//     param bytes=HEX range=0..1                  and the values (numbers as one list, texts each
//                                                 their own word); range= for a number, flags=,
//                                                 index=, description=; a row its words cannot
//                                                 tell as its parameter record's bytes
//   library "C:\\Lib\\Basic" marked               the loaded libraries; a part's type word, folder=,
//                                                 flags=, sections and details: LibraryStatements.h
//   ifc @w1 property set=S name=N single IfcLabel "x"    IFC data of the element of a GUID:
//   ifc @w1 property set=S name=N list|bounded|enum TYPE a b *c    properties (set=, name=,
//   ifc @w1 property set=S name=N table TYPE DEFINING T1=1 T2=2    description=, then the kind,
//   ifc @w1 attribute name=GlobalId type=IfcLabel value=G        the type and the values; enum
//   ifc @w1 classref name=N location= item= source= edition= system=   marks selected ones *)
//   ifc @w1 property set=S name=N raw KIND PLACE TYPE TEXT BOOL INT REAL ...   (written last;
//                                              what the kind's words cannot tell in its raw form,
//                                              every value with all its fields,
//                                              sim/host/project/IFCStatements.h)
//
// Drafting elements keep their polygon counts in their records and markers their cut line as a
// "cutline" line (sim/host/project/DraftingStatements.h).
// Under an element, "param" lines (without range=) are its library-part parameters, kept in its
// memo's field at byte 16 (a "memo" line when the lines would not make its very bytes); "polygon [open] x,y x,y~a ..." lines its polygon, a line a contour, the
// outline first (sim/host/project/PolygonStatements.h); a wall's "joins" lines its connections and
// the short forms of walls, openings, columns and beams are in sim/host/project/WallStatements.h.
// An element's keys are the fields of its kind's record table (sim/host/project/ElementKinds.h), the
// head's fields by their own names (or "head.NAME" where the plain name is the kind's own key or
// another field's; such a field of the kind's own comes as bytes); memoFlag=0 keeps an element with
// memo data without its flag; a wall's outline that its polygon lines do not make comes as
// "outline FIELD HEX"; "@name" is the GUID made from the name, "{GUID}" a literal;
// points are x,y[,z]; a number is what strtod reads, written as the shortest text that reads back
// to the same double (ProjectWords.h NumberText: subnormals, -0, inf, nan and snan too); bytes outside every named field come as "bytes OFFSET HEX", memo fields as
// "memo FIELD HEX" ("" for no bytes; the tab and run records of paragraph P of a text's paragraph records as
// "tabs P HEX" and "runs P HEX" after them), the measured values of its quantity record as "quantity OFFSET VALUE" (a double
// at a multiple of 8, or "i:N" a 32-bit integer at a multiple of 4; "quantity 0=6 128=i:2" reads
// too); a text's content (its memo field at byte 48: UTF-8 and a terminating zero) is
// content="..." when it is that, else a memo line. A heredoc runs from the line after "<<WORD" to a line that is WORD alone; its
// text is those lines joined by newlines. Anything the reader does not know (a key, a statement, a
// value that does not parse or fit, a heredoc without its end) fails with the line's number.
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

namespace sim {

class HostStore;

// The GUID that "@name" stands for: the same name always gives the same GUID.
GS::Guid NameGuid(const std::string& name);

// Drops the store's project: databases (the plan and the model stay, empty and current), their
// elements and selections, storeys, attributes, library parts, tool defaults with their memo parts
// and parameters, module data and GUID names.
void ClearProject(HostStore& store);

// Reads the text into the cleared store; false with error "line N: reason" (the store then holds
// an empty project).
bool ReadProjectFile(const std::string& text, HostStore& store, std::string& error);

// The store's project as file text; reading it back and writing again gives the same bytes.
std::string WriteProjectFile(const HostStore& store);

// Helpers of the session acts, in the file's words; false with error for text they do not take.
// An element's GUID from "@name" or "{GUID}".
bool ParseElementGuid(HostStore& store, const std::string& text, GS::Guid& guid, std::string& error);
// A database from its word and id ("plan", "section" "1,101", "database" "7,1,701").
bool ParseDatabase(const std::vector<std::string>& words, Int32& type, Int16& index, Int32& id, std::string& error);
// Sets the keys (head and record fields of the kind, "layer=3") in the tool defaults of the kind's
// type and the variation the keys give; made when missing.
bool ApplyToolKeys(HostStore& store, UInt8 typeID, const std::vector<std::string>& keys, std::string& error);

}  // namespace sim
