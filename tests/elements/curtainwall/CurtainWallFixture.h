// A curtain wall in the stand-in host's plan: two segments (the first with one frame of its own),
// three frames, four panels, one junction and two accessories, each part an element of its own
// naming the wall (or its segment) as owner; the wall's outline a closed square.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "framework/elements/curtainwall/CurtainWall.h"
#include "platform/api/CurtainWallRecords.h"
#include "platform/api/MemoRecords.h"
#include "tests/model/ElementTestSupport.h"

namespace curtaintest {

class CurtainWallFixture : public modeltest::ElementFixture {
protected:
	CurtainWallFixture()
	{
		wallIndex = Add(37);
		sim::HostElement& wall = At(37, wallIndex);
		auto& record = reinterpret_cast<CurtainWallElementRecord&>(wall.record);
		record.pen = 3;
		record.secondPen = 4;
		record.thirdPen = 5;
		record.fill = 7;
		record.end = {6.0, 0.0, 0.0};
		std::strcpy(record.id, "CW-1");
		SetSquare(wall);
		record.polygon = {5, 1, 0, 0};
		wallGuid = GuidAt(37, wallIndex);

		for (int i = 0; i < 2; ++i)
			segments.push_back(AddPart(38, wallGuid, "S" + std::to_string(i + 1)));
		frames.push_back(AddPart(39, GuidAt(38, segments[0]), "F1"));
		frames.push_back(AddPart(39, wallGuid, "F2"));
		frames.push_back(AddPart(39, wallGuid, "F3"));
		for (int i = 0; i < 4; ++i) {
			panels.push_back(AddPart(40, wallGuid, "P" + std::to_string(i + 1)));
			reinterpret_cast<CurtainWallPanelRecord&>(At(40, panels.back()).record).value = 0.5 + i;
		}
		junctions.push_back(AddPart(41, wallGuid, "J1"));
		accessories.push_back(AddPart(42, wallGuid, "A1"));
		accessories.push_back(AddPart(42, wallGuid, "A2"));
	}

	// A closed unit square as the memo's polygon fields (five coordinates, the first repeated); the
	// record's memo flag says it carries memo data.
	static void SetSquare(sim::HostElement& element)
	{
		element.record.head.memoFlag = 1;
		const PolygonCoordRecord coords[] = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
		const Int32 ends[] = {0, 5};
		element.memo[MemoField(0)].assign(reinterpret_cast<const char*>(coords), sizeof coords);
		element.memo[MemoField(4)].assign(reinterpret_cast<const char*>(ends), sizeof ends);
	}

	Int32 AddPart(UInt8 type, const GS::Guid& owner, const std::string& id)
	{
		const Int32 index = Add(type);
		auto& head = reinterpret_cast<CurtainWallPartHead&>(At(type, index).record);
		std::memcpy(head.ownerGuid, static_cast<const void*>(&owner), sizeof head.ownerGuid);
		std::strncpy(head.id, id.c_str(), sizeof head.id - 1);
		return index;
	}

	morvanix::CurtainWall MakeWall()
	{
		return morvanix::CurtainWall(At(37, wallIndex).record, morvanix::ElementRove(At(37, wallIndex).record.head, Plan()));
	}

	Int32 MemoCalls() const
	{
		Int32 calls = 0;
		for (const std::string& line : host_.CallLog())
			calls += line.rfind("GetElementMemo", 0) == 0 ? 1 : 0;
		return calls;
	}

	Int32 wallIndex = 0;
	GS::Guid wallGuid;
	std::vector<Int32> segments, frames, panels, junctions, accessories;
};

}  // namespace curtaintest
