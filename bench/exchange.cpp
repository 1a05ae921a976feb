// A retrieve-clause exchange with the stand-in annotator of 1, 100 and 10,000 annotations (the
// communicator writing the command file, starting the annotator, one poll, reading the result
// file into a result list), beside an empty exchange (the same with no annotation: the cost of
// starting a process) and beside fprintf writing the same command text and expat parsing it in
// process (the floor of the file work). Items processed are annotations, so the rate reads per
// annotation. The command and the result are the add-on's own retrieve-clause messages; the
// answers are checked after each timed exchange, outside the timing.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "addon/AddonFactory.h"
#include "addon/AnnotationList.h"
#include "addon/Command.h"
#include "addon/CommandList.h"
#include "addon/Result.h"
#include "addon/RetrieveClause.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "addon/Status.h"
#include "addon/ZelRoveAddon.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Subscriber.h"
#include "framework/core/host/Host.h"
#include "framework/core/os/RegistryString.h"
#include "platform/api/ResourceTable.h"
#include "platform/io/MachineFolder.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHost.h"

extern "C" const ResourceTable ZelAddonResources;

namespace {

using morvanix::String;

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

	// One exchange; the annotator's answer, or null when it gave none of the retrieve kind.
	boost::shared_ptr<zellink::ResultList> Exchange(zellink::AnnotationList& list)
	{
		zellink::ResultReceiver receiver;
		zellink::CommandList request(&receiver);
		request.Append(new zellink::RetrieveClauseCommand(list));
		addon->Publish(request);
		host.ClearCallLog();
		return receiver.GetResultList();
	}

	IO::TemporaryMachineFolder machine;
	zelwin::FakeClock::Scope clock;
	sim::SimHost host;
	sim::ResourceModule resources;
	zellink::ZelRoveAddon* addon = nullptr;
};

zellink::AnnotationList Asked(int count)
{
	zellink::AnnotationList list;
	for (int i = 0; i < count; ++i) {
		zellink::Annotation record;
		record.hiddenNumber = ("H" + std::to_string(i)).c_str();
		record.number = std::to_string(i).c_str();
		record.zelTitle = ("Clause " + std::to_string(i)).c_str();
		list.Append(record);
	}
	return list;
}

// The answer is one retrieve result without error whose list names every asked clause, in order,
// with the specification's title.
bool AnswersEveryAnnotation(const boost::shared_ptr<zellink::ResultList>& answer, const zellink::AnnotationList& asked)
{
	if (!answer || answer->GetResultCount() != 1)
		return false;
	const auto* result = dynamic_cast<const zellink::RetrieveAnnotationResult*>(answer->GetResult(0));
	if (result == nullptr || result->GetStatus() != zellink::Status::noError || !result->hasList ||
		result->annotations.Size() != asked.Size())
		return false;
	for (std::size_t i = 0; i < asked.Size(); ++i) {
		const zellink::Annotation& clause = result->annotations[i];
		if (std::string(clause.hiddenNumber.CStr()) != asked[i].hiddenNumber.CStr() ||
			std::string(clause.zelTitle.CStr()) != asked[i].zelTitle.CStr())
			return false;
	}
	return true;
}

void BM_EmptyExchange(benchmark::State& state)
{
	Setup setup;
	zellink::AnnotationList list;
	for (auto _ : state)
		benchmark::DoNotOptimize(setup.Exchange(list));
}
BENCHMARK(BM_EmptyExchange)->Unit(benchmark::kMillisecond);

void BM_RetrieveClauseExchange(benchmark::State& state)
{
	Setup setup;
	const zellink::AnnotationList list = Asked(static_cast<int>(state.range(0)));
	zellink::AnnotationList sent = list;
	for (auto _ : state) {
		boost::shared_ptr<zellink::ResultList> answer = setup.Exchange(sent);
		state.PauseTiming();
		const bool answered = AnswersEveryAnnotation(answer, list);
		state.ResumeTiming();
		if (!answered) {
			state.SkipWithError("the annotator did not answer every annotation");
			break;
		}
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
