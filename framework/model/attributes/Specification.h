// The project's attribute database: counts the host's attributes, makes the wrapper of an
// attribute through a registry of factories keyed by attribute type, walks attributes through a
// filter, stores changed or new attributes back, deletes attributes, and finds the pen nearest to
// a colour and width and the city at a place. The project makes one.
#pragma once

#include <memory>
#include <vector>

#include "framework/model/attributes/AttributeRove.h"
#include "framework/model/attributes/Database.h"
#include "framework/model/attributes/DatabaseIterator.h"
#include "platform/api/AttributeRecords.h"
#include "platform/gsroot/GSTypes.h"

struct AttributeMemoRecord;

namespace morvanix {

class Attribute;
class CadColour;
class Project;

class Specification : public Database {
public:
	// Makes the wrapper of a host record of one type, or null for a record it does not take.
	typedef Attribute* (*Creator)(const HostAttributeRecord& record, const AttributeRove& link);
	// The factories by attribute type, in registration order.
	class CreatorList;

	// What a walk visits: a type (0: all) and, through Accept, which attributes.
	class Filter : public GS::HostAllocated {
	public:
		explicit Filter(attribute_id type = AttributeType::None, bool cacheCount = false)
			: type(type), cacheCount(cacheCount ? 1 : 0)
		{
		}
		Filter(const Filter& other) = default;
		virtual ~Filter() = default;
		// A copy on the heap with the same fields.
		virtual Filter* Clone() const;
		// Every attribute, in the base filter.
		virtual bool Accept(const Attribute& attribute) const;

		attribute_id type;
		// When set, a walk keeps the count of the current type in count instead of asking again.
		UInt8 cacheCount;
		Int16 count = 0;
	};

	typedef morvanix::iterator<Specification, Attribute, AttributeRove, Filter> iterator;
	typedef morvanix::const_iterator<Specification, Attribute, AttributeRove, Filter> const_iterator;
	typedef morvanix::reverse_iterator<Specification, Attribute, AttributeRove, Filter> reverse_iterator;

	Specification(Project* project, Int32 word);
	~Specification() override = default;
	Specification(const Specification&) = delete;
	Specification& operator=(const Specification&) = delete;

	void Reset() override;
	String GetTypeName() const override;

	// The host's number of attributes of the type; for 0 the sum over types 1 to 17.
	virtual Int16 CountAttributes(attribute_id type);
	// The index of the pen nearest to the colour, then to the width; 1 without pens.
	virtual Int16 FindPen(const CadColour& colour, double width);
	// The index of the first city within 1.0 of both angles (b to its angle A, a to its angle B);
	// 0 when none.
	virtual Int16 FindCity(double a, double b);
	// New definitions of the attribute (the caller frees them, Attribute::FreeDefinitions), or
	// null with the host's error in GetLastError.
	virtual AttributeMemoRecord* GetDefinitions(const AttributeRove& link);
	virtual GSErrCode GetLastError() const;
	// Modifies the attribute when it is bound to an index of this database, else creates it and
	// binds it to its new index; true when the host accepted it.
	virtual bool StoreAttribute(Attribute& attribute);
	// Deletes the attributes, one host call per type (a negated composite index names the
	// composite); true when every call succeeded.
	virtual bool DeleteAttributes(const std::vector<AttributeRove>& links);
	// Whether the host holds the attribute (a negated composite index names the composite).
	virtual bool Exists(const AttributeRove& link);
	virtual std::unique_ptr<Attribute> GetAttribute(const AttributeRove& link);
	// A new wrapper of the next (or previous) attribute the filter accepts, or null at the end.
	virtual Attribute* NextAttribute(const AttributeRove& link, bool forward, Filter* filter);
	// A new wrapper of the linked attribute, bound to this database; null for no type, an index
	// below 1, a filter of another type, a host error, a type without a class, or a rejection.
	virtual Attribute* MakeAttribute(const AttributeRove& link, const Filter* filter);
	virtual void SetLastError(GSErrCode error);

	Project* GetProject() const { return project_; }

	// The walk from the first attribute the filter accepts (of its type, else from pens on).
	iterator begin(bool writeBack, const Filter& filter);
	iterator end();
	const_iterator cbegin(const Filter& filter);
	const_iterator cend();

	// The built-in factories: made at framework start, released at its end.
	static void RegisterCreators();
	// Adds a factory to the extra list (made on first use), searched before the built-in one.
	static void AddCreator(attribute_id type, Creator creator);
	static void ReleaseCreators();
	static const CreatorList* GetCreators();
	// The first wrapper a factory of the record's type makes, extra factories first; null when
	// none does.
	static Attribute* CreateAttribute(const HostAttributeRecord& record, const AttributeRove& link);

private:
	// The limit of a forward walk over the type.
	Int16 Limit(attribute_id type, const Filter* filter);

	Project* project_;
	Int32 word_;
	GSErrCode lastError = NoError;
};

template <>
struct IterationTraits<Specification, Attribute, AttributeRove, Specification::Filter> {
	static AttributeRove LinkOf(const Attribute& attribute);
	static Specification* OwnerOf(const AttributeRove& link) { return link.GetOwner(); }
	static void Store(Specification& database, Attribute& attribute);
	static Attribute* Step(Specification& database, const AttributeRove& link, bool forward,
						   Specification::Filter* filter)
	{
		return database.NextAttribute(link, forward, filter);
	}
};

}  // namespace morvanix
