// The host program's acts on generated projects of 10^3, 10^4 and 10^5 annotations: open, save, one
// edit act (a Text moved) and the palette's Update of everything listed. Each runs the host program
// (zelrove-host) on a session of its own in a fresh machine folder, and its figure is the CPU time
// (user and system, the program and its annotators) that the act adds to the session that stops
// before it: open beside load alone, the others beside load and open. Beside each: the same act with
// the host's invariant checks and the transcript's element report left out (--checks off), and,
// when ZEL_PREV_HOST names the zelrove-host of another build (the previous release's, say), that
// host's act.
//
// The projects: texts on ten storeys of the plan, labels each linked to a wall of its own, and texts
// in sections, details and worksheets (one drawing per 200 annotations: 501 drawings with the plan
// at 10^5). Every annotation carries the record of a clause (one clause per ten annotations) and the
// specification revises every tenth clause. The sessions run under the host's default step budget,
// so an act it stops shows as an error here; ZEL_PREV_HOST's run gets a budget without end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/WallRecords.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "sim/host/project/ProjectFile.h"

namespace {

namespace fs = std::filesystem;

constexpr Int64 PerClause = 10;
constexpr UInt8 WallType = 1;

// The generated projects, one folder for the run: big<N>.zrp and its specification big<N>.zsp.
class Projects {
public:
	Projects()
	{
		char pattern[] = "/tmp/zel-host-acts.XXXXXX";
		const char* made = mkdtemp(pattern);
		folder = made != nullptr ? made : "";
	}
	~Projects()
	{
		std::error_code ignored;
		fs::remove_all(folder, ignored);
	}

	// The project of count annotations, made at the first call; the GUID text of its first plan
	// Text (the one the edit act moves).
	const std::string& Make(Int64 count)
	{
		auto made = moved.find(count);
		if (made != moved.end())
			return made->second;
		sim::HostStore store;
		sim::ClearProject(store);
		sim::HostElements& elements = store.Elements();
		for (Int16 storey = 0; storey < 10; ++storey) {
			sim::HostStorey level;
			level.index = storey;
			level.number = storey;
			level.level = 3.0 * storey;
			elements.storeys.push_back(level);
		}
		elements.topLevel = 30.0;
		const Int64 drawings = count / 200;
		std::vector<sim::HostDatabase> others;
		const Int32 types[] = {DatabaseTypeSection, DatabaseTypeDetail, DatabaseTypeWorksheet};
		for (Int64 i = 0; i < drawings; ++i) {
			const sim::HostDatabase database{types[i % 3], 1, static_cast<Int32>(1000 + i)};
			store.Services().AddDatabase(database.type, database.index, database.id);
			others.push_back(database);
		}
		const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
		std::string firstText;
		UInt32 walls = 0;
		for (Int64 i = 0; i < count; ++i) {
			const sim::PlacedAnnotations::Clause clause = sim::PlacedAnnotations::Numbered(i / PerClause);
			const std::string record = sim::PlacedAnnotations::RecordText(clause);
			const Int16 storey = static_cast<Int16>(i % 10);
			switch (i % 5) {
			case 0:
			case 1: {
				const Int32 index = sim::PlacedAnnotations::PlaceText(store, plan, clause.modelDisplayTitle, record);
				sim::HostElement& text = *elements.Find(plan, 15, index);
				text.record.head.storey = storey;
				text.record.head.memoFlag = 1;
				if (firstText.empty()) {
					GS::Guid guid;
					std::memcpy(static_cast<void*>(&guid), text.record.head.guid, sizeof guid);
					char buffer[GS::Guid::TextLength + 1];
					firstText = std::string("{") + guid.ConvertToString(buffer) + "}";
				}
				break;
			}
			case 2: {
				static const UInt8 tail[8] = {0x77, 0xa1, 0x1e, 0xd0, 0x5a, 0x3e, 0x11, 0x99};
				const GS::Guid wallGuid(++walls, 0x7761, 0x6c6c, tail);
				const Int32 wallIndex = elements.Add(plan, WallType, wallGuid);
				auto& wall = reinterpret_cast<WallElementRecord&>(elements.Find(plan, WallType, wallIndex)->record);
				wall.head.storey = storey;
				wall.begin = HostCoord2D{static_cast<double>(i % 1000), static_cast<double>(i / 1000)};
				wall.end = HostCoord2D{wall.begin.x + 0.8, wall.begin.y};
				wall.thickness = 0.2;
				const Int32 index = sim::PlacedAnnotations::PlaceLabel(store, plan, record, clause.modelDisplayTitle);
				sim::HostElement& label = *elements.Find(plan, 16, index);
				label.record.head.storey = storey;
				label.linked.push_back(wallGuid);
				break;
			}
			default:
				sim::PlacedAnnotations::PlaceText(store, others.empty() ? plan : others[static_cast<std::size_t>(i) % others.size()],
												  clause.modelDisplayTitle, record);
			}
		}
		const std::string name = "big" + std::to_string(count);
		std::ofstream(folder + "/" + name + ".zrp") << sim::WriteProjectFile(store);
		std::ofstream spec(folder + "/" + name + ".zsp");
		for (Int64 n = 0; n < count / PerClause; ++n) {
			const sim::PlacedAnnotations::Clause clause = sim::PlacedAnnotations::Numbered(n);
			spec << "[clause]\nsection=" << clause.section << "\ncode=" << clause.code << "\nnumber=" << clause.number
				 << "\nrevision=" << (n % 10 == 0 ? "2" : clause.revision) << "\ntitle=" << clause.zelTitle
				 << "\nhiddenNumber=" << clause.hiddenNumber << "\ntext=" << clause.originalDisplayTitle << "\n";
		}
		return moved[count] = firstText;
	}

	std::string folder;

private:
	std::map<Int64, std::string> moved;
};

Projects& TheProjects()
{
	static Projects projects;
	return projects;
}

enum class Host { Checked, Unchecked, Previous };

const char* PreviousHost()
{
	const char* path = std::getenv("ZEL_PREV_HOST");
	return path != nullptr && *path != 0 ? path : nullptr;
}

// Runs the host on the session text in a fresh machine folder; the CPU seconds of the program and
// its children, or a negative number when the session did not succeed (why: the transcript's end);
// peak takes the largest resident size (MB) of the program or of one of its children (0 without
// /usr/bin/time).
double Run(Host host, const std::string& session, std::string& why, double* peak = nullptr)
{
	const std::string folder = TheProjects().folder;
	const std::string script = folder + "/session.zss";
	std::ofstream(script) << session;
	char pattern[] = "/tmp/zel-host-acts-machine.XXXXXX";
	const char* machine = mkdtemp(pattern);
	if (machine == nullptr) {
		why = "no machine folder";
		return -1.0;
	}
	const std::string transcript = folder + "/transcript.txt";
	std::vector<std::string> arguments = {host == Host::Previous ? PreviousHost() : ZEL_HOST_PATH,
										  "--machine", machine, "--projects", folder, "--session", script,
										  "--seconds", "3600"};
	if (host == Host::Unchecked) {
		arguments.push_back("--checks");
		arguments.push_back("off");
	}
	if (host == Host::Previous) {
		arguments.push_back("--steps");
		arguments.push_back("1000000000000");
	}
	// The peak is read by /usr/bin/time, a small process between: a child forked from this one
	// would count this process's own resident pages in its peak.
	const std::string peakFile = folder + "/peak.txt";
	const bool timed = peak != nullptr && access("/usr/bin/time", X_OK) == 0;
	if (timed)
		arguments.insert(arguments.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
	const pid_t child = fork();
	if (child == 0) {
		std::vector<char*> argv;
		for (std::string& argument : arguments)
			argv.push_back(&argument[0]);
		argv.push_back(nullptr);
		if (std::freopen(transcript.c_str(), "w", stdout) == nullptr)
			_exit(126);
		execv(argv[0], argv.data());
		_exit(127);
	}
	int status = 0;
	struct rusage usage {};
	const pid_t waited = child > 0 ? wait4(child, &status, 0, &usage) : -1;
	std::error_code ignored;
	fs::remove_all(machine, ignored);
	if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		std::ifstream in(transcript);
		std::string line, last;
		while (std::getline(in, line))
			last = last.size() > 2000 ? line : last + line + "\n";
		// The whole transcript stays for a look.
		const std::string kept = fs::temp_directory_path().string() + "/zel-host-acts-failed.txt";
		std::error_code copied;
		fs::copy_file(transcript, kept, fs::copy_options::overwrite_existing, copied);
		why = "the session did not succeed (its transcript: " + kept + "): " +
			  last.substr(last.size() > 600 ? last.size() - 600 : 0);
		return -1.0;
	}
	const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
	if (peak != nullptr) {
		double kilobytes = 0.0;
		if (timed)
			std::ifstream(peakFile) >> kilobytes;
		*peak = kilobytes / 1024.0;
	}
	return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

enum class Act { Open, Save, Edit, Update };

// The session up to the act (load, open) and the act's own lines.
std::string Before(Act act, Int64 count)
{
	return act == Act::Open ? "load\n" : "load\nopen big" + std::to_string(count) + "\n";
}

std::string ActLines(Act act, Int64 count, const std::string& moved)
{
	const std::string name = "big" + std::to_string(count);
	switch (act) {
	case Act::Open: return "open " + name + "\n";
	case Act::Save: return "save\n";
	case Act::Edit: return "move " + moved + " 1,0\n";
	case Act::Update:
		// The specification chosen (before the act); Update lists the annotations of revised clauses
		// in the palette, and its Update (nothing selected: everything listed), confirmed, brings
		// them up to date.
		return "copy " + name + ".zsp C:\\Specs\\Big.spec\nannotator \"spec C:\\\\Specs\\\\Big.spec\"\nmenu 1\n"
			   "menu 7\ndialog 32515 click 1\npalette click 3\n";
	}
	return std::string();
}

void BM_HostAct(benchmark::State& state, Act act, Host host)
{
	const Int64 count = state.range(0);
	if (host == Host::Previous && PreviousHost() == nullptr) {
		state.SkipWithError("ZEL_PREV_HOST names no host program");
		return;
	}
	const std::string& moved = TheProjects().Make(count);
	std::string why;
	// What the session costs up to the act (for Update: with the specification chosen).
	std::string before = Before(act, count);
	std::string lines = ActLines(act, count, moved);
	if (act == Act::Update) {
		const std::size_t menu7 = lines.find("menu 7\n");
		before += lines.substr(0, menu7);
		lines = lines.substr(menu7);
	}
	double basePeak = 0.0;
	const double base = Run(host, before, why, &basePeak);
	if (base < 0.0) {
		state.SkipWithError(why.c_str());
		return;
	}
	double session = 0.0;
	double sessionPeak = 0.0;
	for (auto _ : state) {
		session = Run(host, before + lines, why, &sessionPeak);
		if (session < 0.0) {
			state.SkipWithError(why.c_str());
			return;
		}
		state.SetIterationTime(session > base ? session - base : 0.0);
	}
	state.counters["session_s"] = session;
	state.counters["before_s"] = base;
	// Peak resident megabytes of the session with the act and of the one that stops before it.
	state.counters["peak_MB"] = sessionPeak;
	state.counters["before_peak_MB"] = basePeak;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
	benchmark->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(BM_HostAct, open_checked, Act::Open, Host::Checked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, open_unchecked, Act::Open, Host::Unchecked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, open_previous, Act::Open, Host::Previous)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, save_checked, Act::Save, Host::Checked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, save_unchecked, Act::Save, Host::Unchecked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, save_previous, Act::Save, Host::Previous)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, edit_checked, Act::Edit, Host::Checked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, edit_unchecked, Act::Edit, Host::Unchecked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, edit_previous, Act::Edit, Host::Previous)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, update_checked, Act::Update, Host::Checked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, update_unchecked, Act::Update, Host::Unchecked)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_HostAct, update_previous, Act::Update, Host::Previous)->Apply(Sizes);
BENCHMARK_MAIN();
