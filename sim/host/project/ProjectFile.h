// The stand-in host's project file (.zrp): a readable text of the whole project the store holds,
// one statement a line, children indented under their parent, "#" comments outside quotes. The
// statements, in the order the writer gives them:
//
//   layer 2 name="Hidden" hidden locked
// A layer (hidden, locked, outside, flags=). A layer that holds more than its line tells, and any
// other attribute, is an "attribute" line instead (AttributeStatements.h):
//   attribute 1 3 bytes=HEX
//
//   storey 0 level=0 name="Ground" current
// The storeys in host order (number=, marked); "toplevel 9" the level above the top storey.
//
//   guids 7
// The highest GUID number the host ever gave, written when the project's GUIDs no longer hold it.
//
//   defaults text layer=3
// The tool defaults of a kind or a type number: variation=, the record's fields, bytes.OFFSET=HEX,
// memo.FIELD=HEX, parameters=HEX and range.ROW=LOW..HIGH; "unset" for a tool without a record.
// "tool" reads alike.
//
//   part 3 name="Chair" type=4 a=1 b=0.5
//     param A length 0.5 range=0.3..1.2
//     param T text "x"
//     param L length 2x3 0,1,2,3,4,5
//     param bytes=HEX range=0..1
// A library part by index (the parts before it hold their places) and its default parameters: the
// name (quoted when no plain word, "" the empty one), the type word (integer ... title), a value,
// or RxC and the values (numbers as one list, texts each their own word); range= for a number,
// flags=, index=, description=. A row its words cannot tell comes as its parameter record's bytes.
// A part's type word, folder=, flags=, sections and details: LibraryStatements.h.
//
//   library "C:\\Lib\\Basic" marked
// The loaded libraries (LibraryStatements.h).
//
//   section 1,101 title="S-01" current window
//     wall @w1 layer=1 observed
//       link @w2
//       userdata version=1 sign=0x5757 <<END
//     ...
//     END
//     select @w1 @w2
// The databases in file order: plan, section, detail, model, layout, master, elevation, interior,
// worksheet, document3d, or "database TYPE 1,7". Their keys: name=, title=, master=1,7, scale=,
// extent=, zoom= (x,y,x,y), pixel=, layout.FIELD= and layout.bytes.OFFSET=HEX (bytes no field
// shows). Under a database, its elements and its selection ("select", in order).
//
//   moduledata NAME version=1 sign=0 <<END
// Module data; without a heredoc, module data without a handle.
//
//   ifc @w1 property set=S name=N single IfcLabel "x"
//   ifc @w1 property set=S name=N list|bounded|enum TYPE a b *c
//   ifc @w1 property set=S name=N table TYPE DEFINING T1=1 T2=2
//   ifc @w1 attribute name=GlobalId type=IfcLabel value=G
//   ifc @w1 classref name=N location= item= source= edition= system=
//   ifc @w1 property set=S name=N raw KIND PLACE TYPE TEXT BOOL INT REAL ...
// The IFC data of the element of a GUID: properties (set=, name=, description=, then the kind, the
// type and the values; enum marks the selected ones with *), attributes and classification
// references. The raw form, written last, gives what the kind's words cannot tell, every value with
// all its fields (IFCStatements.h).
//
// An element's line gives the fields of its kind's record table (ElementKinds.h): the head's fields
// by their own names, or "head.NAME" where the plain name is the kind's own key or another field's
// (such a field of the kind's own comes as bytes). memoFlag=0 keeps an element with memo data
// without its flag. A text's content (its memo field at byte 48: UTF-8 and a terminating zero) is
// content="..." when it is that, else a memo line.
//
// Under an element, "param" lines (without range=) are its library-part parameters, kept in its
// memo's field at byte 16 (a "memo" line when the lines would not make its very bytes).
//
// "polygon [open] x,y x,y~a ..." lines are an element's polygon, a line a contour, the outline
// first (PolygonStatements.h). A wall's outline that its polygon lines do not make comes as
// "outline FIELD HEX".
//
// Drafting elements keep their polygon counts in their records, and markers their cut line as a
// "cutline" line (DraftingStatements.h).
//
// A wall's "joins" lines are its connections; the short forms of walls, openings, columns and beams
// are in WallStatements.h.
//
// Bytes outside every named field come as "bytes OFFSET HEX", memo fields as "memo FIELD HEX" (""
// for no bytes). The tab and run records of paragraph P of a text's paragraph records come as
// "tabs P HEX" and "runs P HEX" after them.
//
// The measured values of an element's quantity record come as "quantity OFFSET VALUE": a double at
// a multiple of 8, or "i:N" a 32-bit integer at a multiple of 4. "quantity 0=6 128=i:2" reads too.
//
// "@name" is the GUID made from the name, "{GUID}" a literal. Points are x,y[,z]. A number is what
// strtod reads, written as the shortest text that reads back to the same double (ProjectWords.h
// NumberText: subnormals, -0, inf, nan and snan too).
//
// A heredoc runs from the line after "<<WORD" to a line that is WORD alone; its text is those lines
// joined by newlines.
//
// Anything the reader does not know (a key, a statement, a value that does not parse or fit, a
// heredoc without its end) fails with the line's number.
//
// The reader is ProjectReader.h, the writer ProjectWriter.cpp, the words both share
// ProjectFileWords.h and ParameterStatements.h; each kind of statement above that names a header is
// read and written there.
#pragma once

#include <ostream>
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
// The same text into a stream, as it is made.
void WriteProjectFile(const HostStore& store, std::ostream& out);

// Helpers of the session acts, in the file's words; false with error for text they do not take.
// An element's GUID from "@name" or "{GUID}".
bool ParseElementGuid(HostStore& store, const std::string& text, GS::Guid& guid, std::string& error);
// A database from its word and id ("plan", "section" "1,101", "database" "7,1,701").
bool ParseDatabase(const std::vector<std::string>& words, Int32& type, Int16& index, Int32& id, std::string& error);
// Sets the keys (head and record fields of the kind, "layer=3") in the tool defaults of the kind's
// type and the variation the keys give; made when missing.
bool ApplyToolKeys(HostStore& store, UInt8 typeID, const std::vector<std::string>& keys, std::string& error);

}  // namespace sim
