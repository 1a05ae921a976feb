// A test over the stand-in host with a fresh project, the attribute factories registered and the
// framework's built-in layer name in the add-on's strings; it must end with no live location copy or
// pixel map, as with no live host block.
#pragma once

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/model/attributes/Specification.h"
#include "platform/gx/PixMap.h"
#include "platform/io/Location.h"
#include "sim/host/session/SimHostFixture.h"

namespace zeltest {

class AttributeFixture : public sim::SimHostTest {
protected:
	AttributeFixture()
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::Specification::RegisterCreators();
		host_.Store().SetStringList(host_.Store().AddonModule(), 32760,
									{"Notification", "Warning", "Error", "Confirmation", "OK", "Cancel", "", "", "", "",
									 "", "", "", "", "", "", "", "", "ArchiCAD Layer"});
	}
	~AttributeFixture() override
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::Specification::ReleaseCreators();
		EXPECT_EQ(IO::LiveLocationCopies(), locations_) << "texture locations left live";
		EXPECT_EQ(GXTest::LivePixMapCount(), pixMaps_) << "pixel maps left live";
	}

	morvanix::Specification& Database() { return *morvanix::theHost.GetSpecification(); }
	sim::HostAttributes& Attributes() { return host_.Store().Attributes(); }
	// A pen of that colour and width at the next index.
	sim::HostAttribute& AddPen(const char* name, double red, double green, double blue, double width)
	{
		sim::HostAttribute& pen = Attributes().Add(1, name);
		pen.record.pen.colour = HostRGB{red, green, blue};
		pen.record.pen.width = width;
		return pen;
	}

private:
	Int64 locations_ = IO::LiveLocationCopies();
	Int64 pixMaps_ = GXTest::LivePixMapCount();
};

}  // namespace zeltest
