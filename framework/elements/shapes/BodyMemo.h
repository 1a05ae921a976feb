// The memo part of a free form: its bodies and a finish list, both shared with the copies of the
// element (until one of them loads again), and finish look-ups by list position.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/library/model3d/FinishLookup.h"
#include "framework/model/memos/Memo.h"

namespace morvanix {

class Body;

class BodyMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 0xEFFFFFFF;
	// The written block's body handle (byte 220).
	static constexpr Int32 BodyHandleGet = 94;

	typedef std::vector<boost::shared_ptr<Body>> BodyList;
	typedef std::vector<Int32> FinishList;

	// No bodies, an empty finish list.
	BodyMemo();
	// Shares both lists.
	BodyMemo(const BodyMemo& other);
	BodyMemo& operator=(const BodyMemo& other);
	~BodyMemo() override = default;

	bool HasData() const override { return true; }
	// Writes nothing; false when there are bodies and the written block has no body handle.
	bool Store(MemoStore& store) override;
	// Reads nothing: the bodies are let go and the part counts as not loaded.
	void Load(MemoStore& store) override;

	Int32 GetBodyCount() const;
	// Empty outside the bodies.
	boost::shared_ptr<Body> GetBody(Int32 index) const;
	boost::shared_ptr<BodyList> GetBodies() const { return bodies; }
	Int32 GetFinishCount() const;
	// The entry takes the finish's index; nothing outside the list.
	void SetFinish(const Finish& finish, Int32 index);
	// The finish of the entry; the finish of index 0 outside the list.
	Finish LookUpFinish(Int32 index) const;
	Finish FindFinish(Int32 index) const { return LookUpFinish(index); }
	// The finish list as the lookup the bodies' faces take. A separate object: the element's own
	// GetFinish(role) has the lookup's signature and would override it.
	const FinishLookup& GetFinishLookup() const { return lookup; }

protected:
	// Whoever fills a free form hands it its lists; they stay shared with the giver.
	void SetBodies(const boost::shared_ptr<BodyList>& list) { bodies = list; }
	void SetFinishList(const boost::shared_ptr<FinishList>& list) { finishes = list; }

private:
	class ListLookup : public FinishLookup {
	public:
		explicit ListLookup(const BodyMemo& memo) : memo(&memo) {}
		using FinishLookup::GetFinish;
		Finish GetFinish(Int32 modelIndex) const override { return memo->LookUpFinish(modelIndex); }

	private:
		const BodyMemo* memo;
	};

	ListLookup lookup{*this};
	boost::shared_ptr<BodyList> bodies;
	boost::shared_ptr<FinishList> finishes;
};

}  // namespace morvanix
