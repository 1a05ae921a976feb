/*
 * Turns host attribute records into C++ wrappers and back. Reading runs through MakeAttribute,
 * which fetches a record by type and index and lets CreateAttribute pick a factory; GetAttribute
 * and the walks begun by begin and cbegin lead there. Writing runs through StoreAttribute, which
 * sends a wrapper's record and definitions to the host. The two factory lists are static and
 * shared by every database, so no record becomes a wrapper until RegisterCreators or AddCreator
 * has filled one.
 */
#include "framework/model/attributes/Specification.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "framework/core/memory/BadAllocation.h"
#include "framework/geometry/basics/CadColour.h"
#include "framework/model/attributes/Attribute.h"
#include "framework/model/attributes/City.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/Font.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/attributes/ZoneCategory.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/Location.h"

namespace morvanix {

class Specification::CreatorList {
public:
	void Add(attribute_id type, Creator creator) { creators_.emplace(type, creator); }
	// The first wrapper a factory of the record's type makes, in registration order.
	Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link) const
	{
		const auto range = creators_.equal_range(static_cast<attribute_id>(record.header.typeID));
		for (auto entry = range.first; entry != range.second; ++entry) {
			// A factory may refuse a record by returning null; the next one registered for the
			// same type is then asked.
			if (Attribute* attribute = entry->second(record, link))
				return attribute;
		}
		return nullptr;
	}
	bool IsEmpty() const { return creators_.empty(); }

private:
	// A multimap keeps entries of equal key in insertion order, which the search in Create depends
	// on.
	std::multimap<attribute_id, Creator> creators_;
};

namespace {

// Both lists are null until something is registered, and ReleaseCreators makes them null again, so
// registration can start over.
Specification::CreatorList* builtIn = nullptr;
Specification::CreatorList* extra = nullptr;

constexpr attribute_id CompositeType = AttributeType::Composite;

// Composites travel as negated indices in element records: the host knows them by the positive one.
Int32 HostIndex(const AttributeRove& link)
{
	// Composite index -5 gives 5, while -5 of another type stays negative and is turned down by
	// MakeAttribute.
	const Int32 index = link.GetIndex();
	return link.GetType() == CompositeType && index < 0 ? -index : index;
}

// A material record hands its texture location to whoever takes the record; nobody did.
void ReleaseTextureLocation(HostAttributeRecord& record)
{
	// The pointer is cleared after the delete, so a second call on the same record does nothing.
	if (record.header.typeID == AttributeType::Material && record.material.textureLocation != nullptr) {
		IO::DeleteLocationCopy(record.material.textureLocation);
		record.material.textureLocation = nullptr;
	}
}

}  // namespace

Specification::Filter* Specification::Filter::Clone() const
{
	return new Filter(*this);
}

bool Specification::Filter::Accept(const Attribute&) const
{
	return true;
}

Specification::Specification(Project* project, Int32 word) : project_(project), word_(word)
{
}

void Specification::Reset()
{
}

String Specification::GetTypeName() const
{
	return String("Specification");
}

Int16 Specification::CountAttributes(attribute_id type)
{
	if (type != AttributeType::None) {
		Int16 count = 0;
		// A type the host cannot count is taken as empty, so a walk passes over it.
		return HostApi::GetAttributeCount(type, &count) == NoError ? count : 0;
	}
	Int16 sum = 0;
	for (Int32 each = 1; each <= AttributeType::Last; ++each) {
		Int16 count = 0;
		if (HostApi::GetAttributeCount(each, &count) == NoError)
			sum = static_cast<Int16>(sum + count);
	}
	return sum;
}

Int16 Specification::FindPen(const CadColour& colour, double width)
{
	// Ordered by colour distance, then by signed width difference; a later equal key replaces.
	std::map<std::pair<double, double>, Int16> pens;
	// The filter keeps the walk on pen records, which the cast below relies on. It also caches the
	// count, so 200 pens cost one count request instead of one per step.
	Filter filter(AttributeType::Pen, true);
	for (const_iterator pen = cbegin(filter); pen != cend(); ++pen) {
		const Pen& current = static_cast<const Pen&>(*pen);
		const CadColour own = current.GetColour();
		const double red = own.GetRed() - colour.GetRed();
		const double green = own.GetGreen() - colour.GetGreen();
		const double blue = own.GetBlue() - colour.GetBlue();
		// A pen that is off by 0.3 in red and 0.4 in green lies 0.5 away.
		const double distance = std::sqrt(red * red + green * green + blue * blue);
		pens[std::make_pair(distance, current.GetWidth() - width)] = current.GetRove().GetIndex();
	}
	return pens.empty() ? 1 : pens.begin()->second;
}

Int16 Specification::FindCity(double a, double b)
{
	Filter filter(AttributeType::City, true);
	for (const_iterator city = cbegin(filter); city != cend(); ++city) {
		const City& current = static_cast<const City&>(*city);
		// The limits are inclusive: with a at 47.5, an angle B from 46.5 to 48.5 passes. The first
		// match in walk order wins, even if a later city is closer.
		if (std::fabs(current.GetAngleB() - a) <= 1.0 && std::fabs(current.GetAngleA() - b) <= 1.0)
			return current.GetRove().GetIndex();
	}
	return 0;
}

AttributeMemoRecord* Specification::GetDefinitions(const AttributeRove& link)
{
	AttributeMemoRecord* definitions = Attribute::NewDefinitions();
	// The result is stored on success too, so an earlier failure does not linger in GetLastError.
	lastError = HostApi::GetAttributeDefinitions(link.GetType(), static_cast<Int16>(HostIndex(link)), definitions);
	if (lastError != NoError) {
		Attribute::FreeDefinitions(definitions);
		return nullptr;
	}
	return definitions;
}

GSErrCode Specification::GetLastError() const
{
	return lastError;
}

void Specification::SetLastError(GSErrCode error)
{
	lastError = error;
}

bool Specification::StoreAttribute(Attribute& attribute)
{
	HostAttributeRecord* record = attribute.MakeHostRecord();
	// An attribute no host record stands behind cannot be stored.
	if (record == nullptr)
		return false;
	AttributeMemoRecord* definitions = nullptr;
	try {
		definitions = attribute.MakeHostDefinitions();
	} catch (...) {
		Attribute::FreeHostRecord(record);
		throw;
	}
	// An attribute that has an index but is linked to another database, or to none, counts as new
	// here and is created.
	const bool bound = record->header.index != 0 && attribute.GetRove().GetOwner() == this;
	const GSErrCode error =
		bound ? HostApi::ModifyAttribute(record, definitions) : HostApi::CreateAttribute(record, definitions);
	if (error == NoError) {
		// The header goes back into the wrapper with the index the host call left in the record,
		// and the link is rebuilt from it, so storing the same wrapper again modifies the
		// attribute. After a host error both stay as they were.
		std::memcpy(attribute.GetHeader(), &record->header, sizeof(HostAttributeHeader));
		attribute.SetRove(AttributeRove(record->header.index, attribute.GetType(), this));
	}
	Attribute::FreeDefinitions(definitions);
	Attribute::FreeHostRecord(record);
	return error == NoError;
}

bool Specification::DeleteAttributes(const std::vector<AttributeRove>& links)
{
	// One host call takes one type, so the links are grouped first. A group exists only once it
	// holds a link, so no handle is empty; an empty input makes no call and returns true.
	std::map<attribute_id, std::vector<Int16>> byType;
	for (const AttributeRove& link : links)
		byType[link.GetType()].push_back(static_cast<Int16>(HostIndex(link)));
	bool all = true;
	for (const auto& type : byType) {
		const std::vector<Int16>& indices = type.second;
		// The indices are laid in back to front: 3, 7, 9 are stored as 9, 7, 3.
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(indices.size() * sizeof(Int16)), BMFlagClear, 0);
		if (handle == nullptr)
			throw BadAllocation();
		// The first link goes last.
		for (std::size_t i = 0; i < indices.size(); ++i)
			std::memcpy(*handle + (indices.size() - 1 - i) * sizeof(Int16), &indices[i], sizeof(Int16));
		HostAttributeHeader header;
		std::memset(&header, 0, sizeof header);
		header.typeID = type.first;
		// A refused type makes the result false, but the remaining types are still deleted.
		if (HostApi::DeleteAttributes(&header, handle) != NoError)
			all = false;
		BMKillHandle(&handle);
	}
	return all;
}

bool Specification::Exists(const AttributeRove& link)
{
	HostAttributeRecord record;
	std::memset(&record, 0, sizeof record);
	link.FillHeader(record.header);
	// Set after FillHeader, so that the host's positive index replaces what the link wrote.
	record.header.index = static_cast<Int16>(HostIndex(link));
	const bool found = HostApi::GetAttribute(&record) == NoError;
	// No wrapper is made from this record, so a texture location it received has no other owner.
	ReleaseTextureLocation(record);
	return found;
}

std::unique_ptr<Attribute> Specification::GetAttribute(const AttributeRove& link)
{
	return std::unique_ptr<Attribute>(MakeAttribute(link, nullptr));
}

Int16 Specification::Limit(attribute_id type, const Filter* filter)
{
	// The remembered count is that of the type the last forward step ended in. A value below 1
	// means none is remembered, and the host is asked.
	if (filter != nullptr && filter->cacheCount != 0 && filter->count >= 1)
		return filter->count;
	return CountAttributes(type);
}

// Tries one index after another from the link's neighbour on, skipping those for which
// MakeAttribute gives null. A filter with a type confines the walk to that type; otherwise it
// crosses into the adjacent types.
Attribute* Specification::NextAttribute(const AttributeRove& link, bool forward, Filter* filter)
{
	const bool bounded = filter != nullptr && filter->type != AttributeType::None;
	attribute_id type = bounded ? filter->type : link.GetType();
	if (forward) {
		Int32 limit = Limit(type, filter);
		Int32 candidate = link.GetIndex() + 1;
		for (;;) {
			// A loop rather than a single test, because the next type may be empty: with a limit
			// of 0, candidate 1 is past the end again.
			while (candidate > limit) {
				if (bounded || type == AttributeType::None || type >= AttributeType::Last)
					return nullptr;
				++type;
				candidate = 1;
				limit = CountAttributes(type);
			}
			if (Attribute* attribute = MakeAttribute(AttributeRove(static_cast<Int16>(candidate), type, this), filter)) {
				// This is the limit of the type just reached, so the next step from the returned
				// attribute can reuse it.
				if (filter != nullptr)
					filter->count = static_cast<Int16>(limit);
				return attribute;
			}
			++candidate;
		}
	}
	Int32 candidate = link.GetIndex() - 1;
	for (;;) {
		while (candidate < 1) {
			if (bounded || type <= 1)
				return nullptr;
			--type;
			candidate = CountAttributes(type);
		}
		if (Attribute* attribute = MakeAttribute(AttributeRove(static_cast<Int16>(candidate), type, this), filter)) {
			// The walk may have moved to another type, so the remembered count is dropped.
			if (filter != nullptr)
				filter->count = 0;
			return attribute;
		}
		--candidate;
	}
}

Attribute* Specification::MakeAttribute(const AttributeRove& link, const Filter* filter)
{
	const Int32 index = HostIndex(link);
	const attribute_id type = link.GetType();
	// The upper bound keeps the narrowing to Int16 exact: composite index -32768 would become
	// 32768 and is rejected.
	if (type == AttributeType::None || index <= 0 || index > 0x7FFF)
		return nullptr;
	if (filter != nullptr && filter->type != AttributeType::None && filter->type != type)
		return nullptr;
	HostAttributeRecord record;
	std::memset(&record, 0, sizeof record);
	record.header.typeID = type;
	record.header.index = static_cast<Int16>(index);
	if (HostApi::GetAttribute(&record) != NoError) {
		ReleaseTextureLocation(record);
		return nullptr;
	}
	Attribute* attribute = nullptr;
	try {
		// The wrapper's link carries the positive index, even when a composite was asked for by
		// its negated one.
		attribute = CreateAttribute(record, AttributeRove(static_cast<Int16>(index), type, this));
	} catch (...) {
		// A wrapper that was not made has not taken the location over.
		ReleaseTextureLocation(record);
		throw;
	}
	if (attribute == nullptr) {
		ReleaseTextureLocation(record);
		return nullptr;
	}
	// The wrapper has taken the record over by now, so only the wrapper is deleted and the
	// location is not released here again.
	if (filter != nullptr && !filter->Accept(*attribute)) {
		delete attribute;
		return nullptr;
	}
	return attribute;
}

Specification::iterator Specification::begin(bool writeBack, const Filter& filter)
{
	// The walk needs its own filter because NextAttribute writes the count into it. Index 0 makes
	// the first step try index 1, and the unique_ptr frees the copy should that step throw.
	std::unique_ptr<Filter> clone(filter.Clone());
	const attribute_id type = clone->type != AttributeType::None ? clone->type : AttributeType::Pen;
	Attribute* first = NextAttribute(AttributeRove(0, type, this), true, clone.get());
	return iterator(first, clone.release(), writeBack);
}

Specification::iterator Specification::end()
{
	return iterator();
}

Specification::const_iterator Specification::cbegin(const Filter& filter)
{
	std::unique_ptr<Filter> clone(filter.Clone());
	const attribute_id type = clone->type != AttributeType::None ? clone->type : AttributeType::Pen;
	Attribute* first = NextAttribute(AttributeRove(0, type, this), true, clone.get());
	return const_iterator(first, clone.release());
}

Specification::const_iterator Specification::cend()
{
	return const_iterator();
}

void Specification::RegisterCreators()
{
	// A repeated call keeps the list; filling it again would enter each factory twice.
	if (builtIn != nullptr)
		return;
	builtIn = new CreatorList;
	builtIn->Add(AttributeType::City, &City::Create);
	builtIn->Add(AttributeType::Composite, &Composite::Create);
	builtIn->Add(AttributeType::Fill, &Fill::Create);
	builtIn->Add(AttributeType::Font, &Font::Create);
	builtIn->Add(AttributeType::Layer, &Layer::Create);
	builtIn->Add(AttributeType::LineType, &LineStyle::Create);
	builtIn->Add(AttributeType::Material, &Finish::Create);
	builtIn->Add(AttributeType::Pen, &Pen::Create);
	builtIn->Add(AttributeType::ZoneCategory, &ZoneCategory::Create);
}

void Specification::AddCreator(attribute_id type, Creator creator)
{
	if (extra == nullptr)
		extra = new CreatorList;
	extra->Add(type, creator);
}

void Specification::ReleaseCreators()
{
	delete builtIn;
	builtIn = nullptr;
	delete extra;
	extra = nullptr;
}

const Specification::CreatorList* Specification::GetCreators()
{
	return builtIn;
}

Attribute* Specification::CreateAttribute(const HostAttributeRecord& record, const AttributeRove& link)
{
	// Extra factories come first, so one can take over a built-in type, or return null and leave
	// the record to the built-in factory.
	for (const CreatorList* list : {static_cast<const CreatorList*>(extra), static_cast<const CreatorList*>(builtIn)}) {
		if (list == nullptr)
			continue;
		if (Attribute* attribute = list->Create(record, link))
			return attribute;
	}
	return nullptr;
}

AttributeRove IterationTraits<Specification, Attribute, AttributeRove, Specification::Filter>::LinkOf(
	const Attribute& attribute)
{
	return attribute.GetRove();
}

void IterationTraits<Specification, Attribute, AttributeRove, Specification::Filter>::Store(Specification& database,
																						   Attribute& attribute)
{
	database.StoreAttribute(attribute);
}

}  // namespace morvanix
