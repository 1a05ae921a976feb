// What the user of the annotation palette asked for, kept apart from the add-on: the specification
// files as they are on disk, every placed annotation element with the text it shows and the record
// it stores, and the palette as the last Find or Update filled it (its records, the elements each
// drawing item stands for, which items are done). Each of the user's acts changes the model as the
// user expects it to change the project; a test plays the same act on the add-on and compares.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/host/HostServices.h"

namespace palettemodel {

inline std::string Lower(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

// A clause as a specification holds it.
struct Clause {
	std::string section, code, number, revision, title, hidden, text;
};

// A specification file: its clauses by hidden number.
using Specification = std::map<std::string, Clause>;

// The record an element stores.
struct Record {
	std::string section, code, number, revision, zelTitle, hidden, original, model;
	bool accepted = false;

	static Record Of(const Clause& clause)
	{
		return Record{clause.section,  clause.code,   clause.number, clause.revision,
					  clause.title,	   clause.hidden, clause.text,	 clause.text, false};
	}
};

// States of a listed element, as the palette names them.
enum State { Unknown = 0, Current = 1, Changed = 2, Deleted = 3, Ignored = 4 };

inline const char* StateName(int state)
{
	static const char* const names[] = {"Unknown", "Current", "Changed", "Deleted", "Ignored"};
	return names[state];
}

// One placed Text or Label.
struct Element {
	sim::HostDatabase database;
	bool label = false;
	Int16 storey = -1;	// on the floor plan: its storey
	Int32 index = 0;
	bool exists = true;
	std::string shown;
	Record record;
};

// A drawing the project holds: its key as the palette groups it, and its name in the tree.
struct GroupKey {
	Int32 kind = 0;
	Int32 index = 0;
	Int32 id = 0;
	bool operator<(const GroupKey& other) const
	{
		if (kind != other.kind)
			return kind < other.kind;
		if (index != other.index)
			return index < other.index;
		return id < other.id;
	}
};

// A placed element as the palette lists it: its state, whether an act or Restore has written its
// record since the comparison (it is then judged anew before an act), whether the palette deleted
// it, and whether the user set it to another clause (or this one anew) with Replace.
struct Entry {
	std::size_t element = 0;
	int state = Unknown;
	bool written = false;
	bool removed = false;
	bool replaced = false;
};

// A listed record of the palette: the clause as it was compared, the elements that carry it.
struct Listed {
	std::string hidden;
	std::string original, model;
	// The clause the comparison found (the specification held it, with a title), and its fields;
	// without one the clause had gone from the specification.
	bool compared = false;
	Record latest;
	std::map<GroupKey, std::vector<Entry>> groups;

	int WholeState() const
	{
		bool any = false, mixed = false, haveOther = false;
		int common = Current, firstOther = Current;
		for (const auto& group : groups) {
			for (const Entry& entry : group.second) {
				if (entry.state == Current)
					continue;
				if (!any) {
					common = entry.state;
					any = true;
				} else if (entry.state != common) {
					mixed = true;
				}
				if (!haveOther && entry.state != Ignored) {
					firstOther = entry.state;
					haveOther = true;
				}
			}
		}
		if (!any)
			return Current;
		return mixed ? firstOther : common;
	}
	bool IsChanged() const
	{
		const int state = WholeState();
		return state != Current && state != Ignored;
	}
};

// A drawing item of the tree: the record and group it stands for, the elements it counted when
// the palette was filled, its text and whether an act completed it.
struct DrawingItem {
	std::size_t record = 0;
	GroupKey key;
	std::vector<std::size_t> elements;
	std::string text;
	bool grey = false;
};

struct AnnotationItem {
	std::size_t record = 0;
	std::string text;
	std::vector<std::size_t> drawings;	// positions in Palette::drawings
};

struct Palette {
	bool visible = false;
	bool updateMode = true;
	std::vector<Listed> records;
	std::vector<AnnotationItem> annotations;
	std::vector<DrawingItem> drawings;
};

}  // namespace palettemodel
