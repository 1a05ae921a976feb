/*
 * Holds the results of one answer and builds them by tag while the file is read. CreateElement
 * asks the Index for a copy of the prototype with the element's tag, keeps that copy in the list
 * and returns a proxy through which it is filled. The Index must therefore be created and given
 * its prototypes before reading, since without them result elements get null. Copying a list
 * clones its results, so no two lists share one.
 */
#include "addon/ResultList.h"

#include <cstring>

#include "addon/Result.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"

namespace zellink {

namespace {

// The index: a plain static, as every registry of the system (one thread).
std::vector<std::unique_ptr<Result>>*& Prototypes()
{
	static std::vector<std::unique_ptr<Result>>* prototypes = nullptr;
	return prototypes;
}

}  // namespace

const char ResultList::Tag[] = "vurAradov";

bool ResultList::Index::Exists()
{
	return Prototypes() != nullptr;
}

void ResultList::Index::Create()
{
	// A second Create keeps the index and the prototypes already added.
	if (Prototypes() == nullptr)
		Prototypes() = new std::vector<std::unique_ptr<Result>>;
}

void ResultList::Index::Delete()
{
	delete Prototypes();
	Prototypes() = nullptr;
}

void ResultList::Index::Add(Result* prototype)
{
	// Owned before the test, so the prototype is deleted on return when there is no index.
	std::unique_ptr<Result> owned(prototype);
	if (Prototypes() != nullptr && owned)
		Prototypes()->push_back(std::move(owned));
}

Result* ResultList::Index::CloneByTag(const char* tag)
{
	if (Prototypes() == nullptr)
		return nullptr;
	for (const std::unique_ptr<Result>& prototype : *Prototypes()) {
		if (std::strcmp(prototype->GetTag(), tag) == 0)
			return prototype->Clone();
	}
	return nullptr;
}

std::size_t ResultList::Index::GetCount()
{
	return Prototypes() != nullptr ? Prototypes()->size() : 0;
}

ResultList::ResultList() : complete(false) {}

ResultList::ResultList(const ResultList& other)
	: Shipping(other),
	  XMLShipping(other),
	  XMLArray(other),
	  Message(other),
	  parent(other.parent),
	  version(other.version),
	  complete(other.complete)
{
	results.reserve(other.results.size());
	for (const std::unique_ptr<Result>& result : other.results)
		results.emplace_back(result->Clone());
}

ResultList& ResultList::operator=(const ResultList& other)
{
	if (this != &other) {
		// Every clone is made before this list changes. After the swap, copy holds the old results
		// and deletes them at the end of the block.
		ResultList copy(other);
		parent = copy.parent;
		version = copy.version;
		complete = copy.complete;
		results.swap(copy.results);
	}
	return *this;
}

ResultList::~ResultList() = default;

ResultList* ResultList::Clone() const
{
	return new ResultList(*this);
}

const char* ResultList::GetTag() const
{
	return Tag;
}

bool ResultList::AllowsAttributes() const
{
	return true;
}

UInt32 ResultList::GetCount() const
{
	return static_cast<UInt32>(2 + results.size());
}

morvanix::Shipping* ResultList::GetChild(UInt32 index, bool)
{
	if (index == 0)
		return new morvanix::XMLTypeProxy<morvanix::String>(&parent, "parent", true);
	if (index == 1)
		return new morvanix::XMLTypeProxy<morvanix::String>(&version, "version", true);
	// The index is at least 2 here, so the subtraction cannot wrap. With 3 results, indexes 2 to 4
	// are valid and 5 gives null.
	if (index - 2 < results.size())
		return new morvanix::XMLAssemblyProxy(results[index - 2].get());
	return nullptr;
}

morvanix::Shipping* ResultList::CreateElement(const morvanix::String& name, const morvanix::String&)
{
	if (std::strcmp(name.CStr(), "parent") == 0)
		return GetChild(0, true);
	if (std::strcmp(name.CStr(), "version") == 0)
		return GetChild(1, true);
	std::unique_ptr<Result> result(Index::CloneByTag(name.CStr()));
	if (!result)
		return nullptr;
	// The proxy points at the result, not at its slot in the vector, so it stays good after the
	// move below and when the vector grows.
	morvanix::Shipping* member = new morvanix::XMLAssemblyProxy(result.get());
	results.push_back(std::move(result));
	return member;
}

void ResultList::Clear()
{
	parent.Clear();
	version.Clear();
	complete = false;
}

bool ResultList::EndRead()
{
	complete = true;
	return true;
}

void ResultList::Append(Result* result)
{
	results.emplace_back(result);
}

}  // namespace zellink
