// A retrieve-clause exchange with the stand-in annotator of 1, 100 and 10,000 annotations (the
// communicator writing the command file, starting the annotator, one poll, reading the result
// file into a result list), beside an empty exchange (the same with no annotation: the cost of
// starting a process) and beside fprintf writing the same command text and expat parsing it in
// process (the floor of the file work). Items processed are annotations, so the rate reads per
// annotation. The annotation record and its messages here are minimal stand-ins of the add-on's
// own: hidden number, number and title.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "addon/AddonFactory.h"
#include "addon/Command.h"
#include "addon/CommandList.h"
#include "addon/Result.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "addon/ZelRoveAddon.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Subscriber.h"
#include "framework/core/host/Host.h"
#include "framework/core/os/RegistryString.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "platform/api/ResourceTable.h"
#include "platform/io/MachineFolder.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHost.h"

extern "C" const ResourceTable ZelAddonResources;

namespace {

using morvanix::String;

struct Annotation : morvanix::XMLAssembly {
	String hiddenNumber, number, title;
	const char* GetTag() const override { return "annotation"; }
	UInt32 GetCount() const override { return 3; }
	morvanix::Shipping* GetChild(UInt32 index, bool) override
	{
		switch (index) {
		case 0: return new morvanix::XMLTypeProxy<String>(&number, "number");
		case 1: return new morvanix::XMLTypeProxy<String>(&title, "zelTitle");
		case 2: return new morvanix::XMLTypeProxy<String>(&hiddenNumber, "hiddenNumber");
		default: return nullptr;
		}
	}
	morvanix::Shipping* CreateChild(const String& name, const String&) override
	{
		for (UInt32 i = 0; i < GetCount(); ++i) {
			std::unique_ptr<morvanix::Shipping> member(GetChild(i, false));
			if (std::string(dynamic_cast<morvanix::XMLShipping*>(member.get())->GetTag()) == name.CStr())
				return member.release();
		}
		return nullptr;
	}
	void Clear() override {}
};

struct Annotations : morvanix::XMLArray {
	std::vector<std::unique_ptr<Annotation>> items;
	const char* GetTag() const override { return "annotations"; }
	UInt32 GetCount() const override { return static_cast<UInt32>(items.size()); }
	morvanix::Shipping* GetChild(UInt32 index, bool) override
	{
		return index < items.size() ? new morvanix::XMLAssemblyProxy(items[index].get()) : nullptr;
	}
	morvanix::Shipping* CreateElement(const String& name, const String&) override
	{
		if (std::string(name.CStr()) != "annotation")
			return nullptr;
		items.emplace_back(new Annotation);
		return new morvanix::XMLAssemblyProxy(items.back().get());
	}
};

struct RetrieveCommand : zellink::PathCommand {
	explicit RetrieveCommand(Annotations* list) : PathCommand(1), list(list) {}
	Command* Clone() const override { return new RetrieveCommand(*this); }
	const char* GetTag() const override { return "retrieveClause"; }
	UInt32 GetCount() const override { return 4; }
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override
	{
		return index == 3 ? new morvanix::XMLArrayProxy(list) : PathCommand::GetChild(index, attributePass);
	}
	Annotations* list;
};

struct RetrieveResult : zellink::Result {
	std::shared_ptr<Annotations> list = std::make_shared<Annotations>();
	Result* Clone() const override
	{
		auto* copy = new RetrieveResult;
		copy->commandID = commandID;
		copy->status = status;
		return copy;
	}
	const char* GetTag() const override { return "retrieveClause"; }
	UInt32 GetCount() const override { return 3; }
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override
	{
		return index == 2 ? new morvanix::XMLArrayProxy(list.get()) : Result::GetChild(index, attributePass);
	}
};

const int MaxAnnotations = 10000;

// The add-on loaded over the stand-in host in a machine folder of its own, with a specification of
// MaxAnnotations clauses.
class Setup {
public:
	Setup() : clock(2024, 3, 1, 12, 0, 0)
	{
		host.Install();
		std::string error;
		resources.Load(&ZelAddonResources, host.Store(), host.Store().AddonModule(), error);
		zelwin::FakeClock::SetSleepHook([](DWORD) { zelwin::WaitShellChildren(); });
		zellink::CreateAddon();
		addon = dynamic_cast<zellink::ZelRoveAddon*>(morvanix::Addon::GetGlobal());
		for (std::size_t i = 0; i < addon->GetToolList().GetCount(); ++i)
			addon->GetToolList()[i]->Initialize();
		zellink::ResultList::Index::Add(new RetrieveResult);
		std::string annotator;
		IO::MachineFolder::ToWindowsPath(ZEL_ANNOTATOR_PATH, &annotator);
		morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath", annotator.c_str(),
									  false, morvanix::RegistryNativeView);
		IO::MachineFolder::MakeLinuxFolders(machine.DriveC("Specs"));
		std::ofstream spec(machine.DriveC("Specs/Big.zsp"));
		for (int i = 0; i < MaxAnnotations; ++i)
			spec << "[clause]\nsection=F10\ncode=F10/" << i << "\nnumber=" << i << "\nrevision=1\ntitle=Clause " << i
				 << "\nhiddenNumber=H" << i << "\ntext=Text of clause " << i << "\n";
		zellink::FindPrefs()->specificationPath = "C:\\Specs\\Big.zsp";
	}
	~Setup()
	{
		zellink::DestroyAddon();
		morvanix::theHost.DeleteProject();
		resources.Unload(host.Store());
		host.Uninstall();
	}

	// One exchange; the number of annotations that came back.
	std::size_t Exchange(Annotations& list)
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		request.Append(new RetrieveCommand(&list));
		addon->Publish(request);
		host.ClearCallLog();
		boost::shared_ptr<zellink::ResultList> answer = receiver.GetResultList();
		if (!answer || answer->GetResultCount() != 1)
			return 0;
		return static_cast<RetrieveResult*>(answer->GetResult(0))->list->items.size();
	}

	IO::TemporaryMachineFolder machine;
	zelwin::FakeClock::Scope clock;
	sim::SimHost host;
	sim::ResourceModule resources;
	zellink::ZelRoveAddon* addon = nullptr;
};

Annotations Asked(int count)
{
	Annotations list;
	for (int i = 0; i < count; ++i) {
		list.items.emplace_back(new Annotation);
		list.items.back()->hiddenNumber = ("H" + std::to_string(i)).c_str();
		list.items.back()->number = std::to_string(i).c_str();
		list.items.back()->title = ("Clause " + std::to_string(i)).c_str();
	}
	return list;
}

void BM_EmptyExchange(benchmark::State& state)
{
	Setup setup;
	Annotations list;
	for (auto _ : state)
		benchmark::DoNotOptimize(setup.Exchange(list));
}
BENCHMARK(BM_EmptyExchange)->Unit(benchmark::kMillisecond);

void BM_RetrieveClauseExchange(benchmark::State& state)
{
	Setup setup;
	Annotations list = Asked(static_cast<int>(state.range(0)));
	for (auto _ : state) {
		if (setup.Exchange(list) != list.items.size())
			state.SkipWithError("the annotator did not answer every annotation");
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RetrieveClauseExchange)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void XMLCALL CountStart(void* data, const XML_Char*, const XML_Char**)
{
	++*static_cast<std::size_t*>(data);
}

// The command text written with fprintf to a file and parsed back with expat, in process.
void BM_FprintfExpat(benchmark::State& state)
{
	IO::TemporaryMachineFolder machine;
	IO::MachineFolder::MakeLinuxFolders(machine.DriveC());
	const std::string path = machine.DriveC("command.xml");
	const int count = static_cast<int>(state.range(0));
	std::vector<char> bytes(1 << 16);
	for (auto _ : state) {
		FILE* out = std::fopen(path.c_str(), "wb");
		if (out == nullptr) {
			state.SkipWithError("the command file cannot be written");
			break;
		}
		std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<zozAraraze parent=\"ArchiCAD\" version=\"16\">\n"
						  "\t<retrieveClause commandID=\"1\">\n\t\t<zelPath>C:\\Specs\\Big.zsp</zelPath>\n"
						  "\t\t<modelPath></modelPath>\n\t\t<annotations>\n");
		for (int i = 0; i < count; ++i)
			std::fprintf(out, "\t\t\t<annotation>\n\t\t\t\t<number>%d</number>\n\t\t\t\t<zelTitle>Clause %d</zelTitle>\n"
							  "\t\t\t\t<hiddenNumber>H%d</hiddenNumber>\n\t\t\t</annotation>\n", i, i, i);
		std::fprintf(out, "\t\t</annotations>\n\t</retrieveClause>\n</zozAraraze>\n");
		std::fclose(out);
		XML_Parser parser = XML_ParserCreate(nullptr);
		std::size_t elements = 0;
		XML_SetUserData(parser, &elements);
		XML_SetElementHandler(parser, &CountStart, nullptr);
		FILE* in = std::fopen(path.c_str(), "rb");
		std::size_t read = 0;
		while ((read = std::fread(bytes.data(), 1, bytes.size(), in)) > 0)
			XML_Parse(parser, bytes.data(), static_cast<int>(read), 0);
		XML_Parse(parser, nullptr, 0, 1);
		std::fclose(in);
		XML_ParserFree(parser);
		benchmark::DoNotOptimize(elements);
	}
	state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FprintfExpat)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
