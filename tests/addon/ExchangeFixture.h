// The add-on with the stand-in Zel Annotator: the add-on made and its communicator initialised,
// the built annotator named in the registry, a specification file, the fake clock whose every
// sleep waits for the annotators started (one poll finds the answer) and delivers at most one late
// answer (sim/annotator/LateAnswers.h), and the annotator's answer script and log in the machine
// folder.
//
// A late answer to a cancelled request: Script({"late", "clause H110"}) and a cancel queued
// (Progress().cancelQueue.push_back(N)) before the first request, which waits N cancel checks and
// gives up; the next request's annotator releases the held answer, which arrives at that request's
// first poll, before its own answer at the second.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "addon/AddonFactory.h"
#include "addon/Command.h"
#include "addon/CommandList.h"
#include "addon/Result.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "addon/SelectSpecification.h"
#include "addon/ZelRoveAddon.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Subscriber.h"
#include "framework/core/os/RegistryString.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "sim/annotator/LateAnswers.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "sim/host/session/SessionPlayer.h"
#include "tests/addon/AddonFixture.h"

#ifndef ZEL_ANNOTATOR_PATH
#error "the tests need the stand-in annotator's path"
#endif

namespace addontest {

class ExchangeTest : public RealAddonTest {
protected:
	ExchangeTest() : clock_(2024, 3, 1, 12, 0, 0)
	{
		zelwin::FakeClock::SetSleepHook([](DWORD) { Poll(); });
		EXPECT_EQ(zellink::CreateAddon(), 0);
		addon_ = dynamic_cast<zellink::ZelRoveAddon*>(morvanix::Addon::GetGlobal());
		for (std::size_t i = 0; i < addon_->GetToolList().GetCount(); ++i)
			addon_->GetToolList()[i]->Initialize();
		std::string windows;
		EXPECT_TRUE(IO::MachineFolder::ToWindowsPath(ZEL_ANNOTATOR_PATH, &windows));
		annotatorWindowsPath_ = windows;
		EXPECT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath",
												  windows.c_str(), false, morvanix::RegistryNativeView));
		IO::MachineFolder::MakeLinuxFolders(machine_.DriveC("Specs"));
		WriteText(machine_.DriveC("Specs/House.zsp"),
				  "[clause]\nsection=F10\ncode=F10/110\nnumber=110\nrevision=2\ntitle=Clay facing brickwork\n"
				  "hiddenNumber=H110\ntext=Facing brickwork <type A>\n"
				  "[clause]\nsection=F10\ncode=F10/120\nnumber=120\nrevision=1\ntitle=Mortar\nhiddenNumber=H120\n"
				  "text=Mortar 1:1:6\n");
		zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
		prefs->specificationPath = "C:\\Specs\\House.zsp";
		prefs->isSpecification = true;
		host_.ClearCallLog();
	}
	~ExchangeTest() override
	{
		zelwin::WaitShellChildren();
		EXPECT_EQ(zelwin::ReapShellChildren(), 0) << "an annotator left running";
		zellink::DestroyAddon();
		EXPECT_FALSE(zellink::ResultList::Index::Exists());
	}

	// What one sleep of the communicator's wait lets happen: the annotators started end, and a
	// late answer may arrive.
	static void Poll()
	{
		zelwin::WaitShellChildren();
		annotator::LateAnswers::DeliverNext();
	}

	static void WriteText(const std::string& linuxPath, const std::string& text)
	{
		std::ofstream out(linuxPath, std::ios::binary | std::ios::trunc);
		out << text;
	}
	static std::string ReadText(const std::string& linuxPath)
	{
		std::ifstream in(linuxPath, std::ios::binary);
		std::ostringstream all;
		all << in.rdbuf();
		return all.str();
	}
	static bool Exists(const std::string& linuxPath) { return std::ifstream(linuxPath).good(); }

	// The annotator's answer script holds exactly these lines.
	void Script(const std::vector<std::string>& lines)
	{
		IO::MachineFolder::MakeLinuxFolders(IO::MachineFolder::Get() + "/annotator");
		std::string text;
		for (const std::string& line : lines)
			text += line + "\n";
		WriteText(sim::SessionPlayer::AnswerScriptPath(), text);
	}
	std::string Log() const { return ReadText(sim::SessionPlayer::AnnotatorLogPath()); }
	std::string Exchange(const std::string& name) const
	{
		return machine_.DriveC("Users/" + IO::MachineFolder::GetUserName() + "/AppData/Roaming/Zel Rove/" + name);
	}

	// Publishes one select-specification request (with a receiver unless told otherwise) and gives
	// what the receiver got.
	boost::shared_ptr<zellink::ResultList> RequestSpecification(bool withReceiver = true, UInt32 id = 1)
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(withReceiver ? &receiver : nullptr);
		request.Append(new zellink::SelectSpecificationCommand(id));
		EXPECT_TRUE(addon_->Publish(request));
		return receiver.GetResultList();
	}

	// One Text of clause n in the database, showing its display text and carrying its record; its
	// index.
	Int32 PlaceClause(const sim::HostDatabase& database, Int64 n)
	{
		const sim::PlacedAnnotations::Clause c = sim::PlacedAnnotations::Numbered(n);
		return sim::PlacedAnnotations::PlaceText(host_.Store(), database, c.modelDisplayTitle,
												 sim::PlacedAnnotations::RecordText(c));
	}
	// The texts of the alerts shown, in order.
	static std::vector<std::string> AlertTexts()
	{
		std::vector<std::string> texts;
		for (const DGTest::ShownAlert& alert : DGTest::ShownAlerts())
			texts.push_back(alert.largeText);
		return texts;
	}

	sim::HostProgress& Progress() { return host_.Store().Progress(); }
	std::size_t Calls(const std::string& line) const
	{
		std::size_t count = 0;
		for (const std::string& call : host_.CallLog())
			count += call == line ? 1 : 0;
		return count;
	}

	zelwin::FakeClock::Scope clock_;
	zellink::ZelRoveAddon* addon_ = nullptr;
	std::string annotatorWindowsPath_;
};

}  // namespace addontest
