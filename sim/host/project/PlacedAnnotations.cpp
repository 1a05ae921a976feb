/*
 * Puts Text and Label elements that carry an annotation record straight into a HostStore. Place
 * makes the drawings, then builds a clause for each element, turns it into record text and hands
 * both to PlaceText. PlaceText and PlaceLabel share PlaceElement, which adds the element under a
 * fresh GUID and attaches the block as user data; each then fills in its own content memo.
 */
#include "sim/host/project/PlacedAnnotations.h"

#include "platform/api/LabelRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"

namespace sim {

namespace {

constexpr UInt8 TextType = 15;
constexpr UInt8 LabelType = 16;

std::string Escaped(const std::string& text)
{
	// Goes character by character, so the ampersand of an entity just added is not escaped again.
	// Quotes pass through unchanged, which is enough for element content but not for attribute
	// values.
	std::string out;
	for (char c : text) {
		switch (c) {
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '&': out += "&amp;"; break;
		default: out += c;
		}
	}
	return out;
}

// GUIDs of their own: a running number under a tail that named project GUIDs do not use.
GS::Guid NextGuid()
{
	static const UInt8 tail[8] = {0x70, 0x1a, 0xce, 0xd0, 0x5a, 0x3e, 0x11, 0x99};
	// One counter serves the whole process, not one store, and it is raised before use, so the
	// first GUID begins with 1.
	static UInt32 number = 0;
	return GS::Guid(++number, 0x7a6e, 0x6c72, tail);
}

}  // namespace

PlacedAnnotations::Clause PlacedAnnotations::Numbered(Int64 n)
{
	const std::string id = std::to_string(n);
	Clause clause;
	clause.section = "S" + id;
	clause.code = "C" + id;
	clause.number = id;
	clause.revision = "1";
	clause.zelTitle = "Clause " + id;
	clause.hiddenNumber = "H" + id;
	clause.originalDisplayTitle = "Clause " + id + " text";
	clause.modelDisplayTitle = clause.originalDisplayTitle;
	return clause;
}

std::string PlacedAnnotations::RecordText(const Clause& clause)
{
	auto member = [](const char* name, const std::string& value) {
		return std::string("\t<") + name + ">" + Escaped(value) + "</" + name + ">\n";
	};
	std::string text = "<annotation>\n";
	text += member("section", clause.section);
	text += member("code", clause.code);
	text += member("number", clause.number);
	text += member("revision", clause.revision);
	text += member("zelTitle", clause.zelTitle);
	text += member("hiddenNumber", clause.hiddenNumber);
	text += member("originalDisplayTitle", clause.originalDisplayTitle);
	text += member("modelDisplayTitle", clause.modelDisplayTitle);
	text += member("hasBeenReassigned", "false");
	if (clause.isAccepted)
		text += member("isAccepted", "true");
	return text + "</annotation>\n";
}

namespace {

HostElement& PlaceElement(HostStore& store, const HostDatabase& database, UInt8 type, const std::string& block,
						  Int32& index)
{
	HostElements& elements = store.Elements();
	// The index the store gives out is needed at once to find the new element again. The reference
	// returned below is to the store's own element, so callers edit it in place.
	index = elements.Add(database, type, NextGuid());
	HostElement& element = *elements.Find(database, type, index);
	if (!block.empty()) {
		HostUserData data;
		data.dataVersion = PlacedAnnotations::DataVersion;
		data.platformSign = PlacedAnnotations::PlatformSign;
		data.flags = PlacedAnnotations::DataFlags;
		data.bytes = block;
		element.userData = data;
	}
	return element;
}

}  // namespace

Int32 PlacedAnnotations::PlaceText(HostStore& store, const HostDatabase& database, const std::string& content,
								   const std::string& block)
{
	Int32 index = 0;
	HostElement& element = PlaceElement(store, database, TextType, block, index);
	// The closing null is part of the stored bytes: "ab" is kept as three.
	element.memo[MemoField(TextContentMemoByte)] = content + '\0';
	return index;
}

Int32 PlacedAnnotations::PlaceLabel(HostStore& store, const HostDatabase& database, const std::string& block,
									const std::string& content)
{
	Int32 index = 0;
	HostElement& element = PlaceElement(store, database, LabelType, block, index);
	reinterpret_cast<LabelElementRecord&>(element.record).kind = FourCharCode("TEXT");
	if (!content.empty()) {
		// A host keeps a label's text only under a record that says memo data belongs to it.
		element.record.head.memoFlag = 1;
		element.memo[MemoField(TextContentMemoByte)] = content + '\0';
	}
	return index;
}

std::vector<HostDatabase> PlacedAnnotations::Place(HostStore& store, Int64 count, Int64 drawings, Int64 perClause,
												   Int32 databaseType)
{
	std::vector<HostDatabase> databases;
	for (Int64 i = 0; i < drawings; ++i) {
		// Three drawings get the ids 1000, 1001 and 1002. They are announced to the services
		// before any element is placed in them.
		const HostDatabase database{databaseType, 1, static_cast<Int32>(1000 + i)};
		store.Services().AddDatabase(database.type, database.index, database.id);
		databases.push_back(database);
	}
	if (databases.empty())
		databases.push_back(HostDatabase{1, 0, 0});
	// Zero or a negative number would break the division below.
	if (perClause < 1)
		perClause = 1;
	for (Int64 i = 0; i < count; ++i) {
		// With perClause 10 and three drawings, element 10 shows clause 1 and lands in drawing 1,
		// element 11 shows clause 1 in drawing 2.
		const Clause clause = Numbered(i / perClause);
		PlaceText(store, databases[static_cast<std::size_t>(i % static_cast<Int64>(databases.size()))],
				  clause.modelDisplayTitle, RecordText(clause));
	}
	return databases;
}

}  // namespace sim
