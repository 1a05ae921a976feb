// The answer of the annotator: the root "vurAradov" of the result file, holding one result a
// child element. It travels to the sender as a Message (held by a shared pointer).
#pragma once

#include <memory>
#include <vector>

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"
#include "framework/ui/events/Message.h"

namespace zellink {

class Result;

class ResultList : public morvanix::XMLArray, public morvanix::Message {
public:
	static const char Tag[];  // "vurAradov"

	// The result prototypes that result elements are read into, matched by tag in this order. Made
	// when the communicator initialises and deleted with it.
	class Index {
	public:
		// Whether the index exists.
		static bool Exists();
		// Makes the (empty) index when it does not exist.
		static void Create();
		// Deletes the index and every prototype in it.
		static void Delete();
		// Appends a prototype, which the index takes; nothing (the prototype deleted) without an index.
		static void Add(Result* prototype);
		// A new copy of the first prototype with that tag; null when none has it.
		static Result* CloneByTag(const char* tag);
		static std::size_t GetCount();
	};

	ResultList();
	ResultList(const ResultList& other);
	ResultList& operator=(const ResultList& other);
	~ResultList() override;

	ResultList* Clone() const override;
	const char* GetTag() const override;

	bool AllowsAttributes() const override;
	// 2 + the results: "parent", "version" (attributes), then each result.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	// "parent" and "version" give their members; any other name is a result when a prototype has
	// that tag (the copy joins the results), else none and the element is passed over.
	morvanix::Shipping* CreateElement(const morvanix::String& name, const morvanix::String& prefix) override;
	// Empties parent and version, and forgets that the root was read to its end.
	void Clear() override;
	// The root element's end was read.
	bool EndRead() override;

	// Whether the document's root element "vurAradov" was read to its end: an empty document, one
	// with another root or one cut short leaves it false.
	bool IsComplete() const { return complete; }

	std::size_t GetResultCount() const { return results.size(); }
	Result* GetResult(std::size_t index) const { return results[index].get(); }
	// The list takes the result.
	void Append(Result* result);

	morvanix::String parent;
	morvanix::String version;

private:
	std::vector<std::unique_ptr<Result>> results;
	bool complete;
};

}  // namespace zellink
