// Seeded random sequences of library parts of every parametric kind written back through
// Library::StorePart: sources found cold, read or not before their link moves (to a new part,
// another library's link or another part), their scripts set, parameters added with names at the
// record's cut (whole, one byte over, a multi-byte character across the edge), names that are GDL's
// own words and descriptions of every length, parameters removed or all cleared. After every store
// the host holds what a model of the steps says (names and descriptions as the records cut them,
// values, sections), a store the records cannot keep is refused, and the saved project opens as it
// was. A second sequence stores parts the host holds with their record fields, sections, sizes,
// details, integers past 16 bits and value ranges changed or left, and reads them back from the
// saved project in a fresh store: every store keeps all it was given, or is refused and changes
// nothing. ZEL_LIBRARY_SEEDS (a number) runs that many seeds of each for a long campaign.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/elements/ComponentRove.h"
#include "platform/api/LibPartParameterRecord.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace store_part_round_trip_test {

using morvanix::ComponentRove;
using morvanix::Library;
using morvanix::ParametricSource;
using morvanix::String;

constexpr UInt32 Code(const char (&text)[5])
{
	return (UInt32(UInt8(text[0])) << 24) | (UInt32(UInt8(text[1])) << 16) | (UInt32(UInt8(text[2])) << 8) |
		   UInt32(UInt8(text[3]));
}

const UInt32 Pard = morvanix::ComponentResourceMemo::ParameterSection;
const UInt32 Scripts[] = {Code("1DSC"), Code("2DSC"), Code("3DSC"), Code("VLSC"), Code("UISC"), Code("CTXT")};
// The part kinds with parameters and scripts.
const UInt32 Kinds[] = {2, 3, 4, 5, 6, 7, 9, 13};

std::string Utf8(const std::u32string& points)
{
	std::string out;
	for (char32_t c : points) {
		if (c < 0x80) {
			out += static_cast<char>(c);
		} else if (c < 0x800) {
			out += static_cast<char>(0xC0 | (c >> 6));
			out += static_cast<char>(0x80 | (c & 0x3F));
		} else if (c < 0x10000) {
			out += static_cast<char>(0xE0 | (c >> 12));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		} else {
			out += static_cast<char>(0xF0 | (c >> 18));
			out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
	}
	return out;
}

std::u16string Utf16(const std::u32string& points)
{
	std::u16string out;
	for (char32_t c : points) {
		if (c < 0x10000) {
			out += static_cast<char16_t>(c);
		} else {
			out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
			out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
		}
	}
	return out;
}

// What a record's field keeps of a text: the longest run of whole characters that fits with a
// terminator (31 bytes of a name, 255 units of a description or a text value).
std::u32string CutToBytes(const std::u32string& points, std::size_t bytes)
{
	std::size_t used = 0;
	std::size_t count = 0;
	for (; count < points.size(); ++count) {
		const char32_t c = points[count];
		const std::size_t size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
		if (used + size > bytes)
			break;
		used += size;
	}
	return points.substr(0, count);
}

std::u32string CutToUnits(const std::u32string& points, std::size_t units)
{
	std::size_t used = 0;
	std::size_t count = 0;
	for (; count < points.size(); ++count) {
		const std::size_t size = points[count] < 0x10000 ? 1 : 2;
		if (used + size > units)
			break;
		used += size;
	}
	return points.substr(0, count);
}

// GDL reads names without regard to ASCII letter case.
std::string Folded(const std::string& name)
{
	std::string out = name;
	for (char& c : out)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return out;
}

// One parameter as the caller made it; the host keeps its name and texts cut.
struct ModelParameter {
	std::u32string name;
	std::u32string description;
	Int32 type = 4;  // 1 integer, 2 length, 4 real, 11 pen, 12 text, 13 boolean
	double number = 0.0;
	std::u32string text;

	std::string KeptName() const { return Utf8(CutToBytes(name, LibPartParameterNameSize - 1)); }
	// A Unicode field keeps the whole characters that fit with a terminator, or that fill it.
	bool KeptAsDescription(const std::u16string& kept) const { return Kept(description, kept); }
	bool KeptAsText(const std::u16string& kept) const { return Kept(text, kept); }
	static bool Kept(const std::u32string& given, const std::u16string& kept)
	{
		return kept == Utf16(CutToUnits(given, LibPartParameterTextSize - 1)) ||
			   kept == Utf16(CutToUnits(given, LibPartParameterTextSize));
	}
};

// What one part holds: the content of its sections (a 'PARD' marks that it lists its parameters)
// and its parameters.
struct ModelPart {
	UInt32 kind = 4;
	std::map<UInt32, std::string> sections;
	bool listsParameters = false;
	std::vector<ModelParameter> parameters;
};

class Draw {
public:
	explicit Draw(std::uint64_t seed) : engine_(seed) {}

	std::size_t Below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
	bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }

	char32_t Character()
	{
		static const char32_t some[] = {U'a', U'Z', U'_', U'0', U' ', U'"', U'\'', U'!', U'\n', 0xE9, 0xA0, 0x20AC,
										0x6F22, 0xFFFD, 0x1F600, 0x10FFFF};
		return some[Below(sizeof some / sizeof some[0])];
	}
	std::u32string Text(std::size_t most)
	{
		std::u32string out;
		for (std::size_t i = Below(most + 1); i > 0; --i)
			out += Character();
		return out;
	}
	std::u32string Letters(std::size_t count)
	{
		std::u32string out;
		for (std::size_t i = 0; i < count; ++i)
			out += static_cast<char32_t>(Chance(80) ? U'a' + Below(26) : (Chance(50) ? U'_' : U'0' + Below(10)));
		return out;
	}

	// A name of an odd shape: a GDL word, one at or just past the record's cut, one whose last
	// character is multi-byte across the cut, or a plain one.
	std::u32string Name()
	{
		static const char* const words[] = {"pen", "pi", "get", "put", "and", "not", "mod", "if", "glob_scale",
											"sin", "A", "B", "ZZYZX", "line_type", "fill", "or", "endif", "PEN"};
		switch (Below(6)) {
		case 0: {
			const std::string word = words[Below(sizeof words / sizeof words[0])];
			return std::u32string(word.begin(), word.end());
		}
		case 1: return lastLong_ = Letters(31 + Below(3));  // whole, one over, two over
		case 2: {
			// A two-, three- or four-byte character ending at byte 31 or crossing it.
			static const char32_t wide[] = {0xE9, 0x6F22, 0x1F600};
			const char32_t last = wide[Below(3)];
			const std::size_t size = Utf8(std::u32string(1, last)).size();
			return Letters(31 - size + Below(2)) + last;
		}
		case 3: {
			// One that meets an earlier long name at the cut, or only past it.
			if (lastLong_.empty())
				lastLong_ = Letters(31);
			std::u32string name = lastLong_.substr(0, 30 + Below(2));
			if (Chance(30))
				name[0] = static_cast<char32_t>(name[0] >= U'a' && name[0] <= U'z' ? name[0] - 32 : name[0]);
			return name + Letters(Below(3));
		}
		default: return Letters(1 + Below(12));
		}
	}

	// Descriptions of every length around the field's 255 units, a surrogate pair across the edge.
	std::u32string Description()
	{
		switch (Below(4)) {
		case 0: return std::u32string();
		case 1: return Text(40);
		case 2: return Letters(254 + Below(4));
		default: return Letters(254) + static_cast<char32_t>(0x1F600) + Text(3);
		}
	}

	ModelParameter Parameter()
	{
		static const Int32 types[] = {1, 2, 4, 11, 12, 13};
		ModelParameter p;
		p.name = Name();
		p.description = Description();
		p.type = types[Below(sizeof types / sizeof types[0])];
		switch (p.type) {
		case 1:
		case 11: p.number = static_cast<double>(static_cast<Int16>(engine_())); break;
		case 13: p.number = Chance(50) ? 1.0 : 0.0; break;
		case 12: p.text = Chance(20) ? Letters(250 + Below(10)) : Text(12); break;
		default: p.number = std::uniform_real_distribution<double>(-1e6, 1e6)(engine_); break;
		}
		return p;
	}

private:
	std::mt19937_64 engine_;
	std::u32string lastLong_;
};

// The framework's parameter for a model one.
morvanix::Parameter* Made(const ModelParameter& p)
{
	const String name(Utf8(p.name).c_str());
	const String description(Utf8(p.description).c_str());
	switch (p.type) {
	case 1: return new morvanix::IntegerParameter(name, description, static_cast<Int16>(p.number), 0, 1, 1, false);
	case 11: return new morvanix::PenParameter(name, description, static_cast<Int16>(p.number), 0, 1, 1, false);
	case 13: {
		auto* made = new morvanix::BooleanParameter(name, description, 0, 1, 0, false);
		made->SetValue(p.number != 0.0, 0, 0);
		return made;
	}
	case 12: {
		auto* made = new morvanix::StringParameter(name, description, 0, 1, 0, false);
		made->SetValue(String(Utf8(p.text).c_str()), 0, 0);
		return made;
	}
	case 2: {
		auto* made = new morvanix::LengthParameter(name, description, 0, 1, 0, false);
		made->SetValue(p.number, 0, 0);
		return made;
	}
	default: {
		auto* made = new morvanix::RealParameter(name, description, 0, 1, 0, false);
		made->SetValue(p.number, 0, 0);
		return made;
	}
	}
}

// The host's row of a model parameter the host starts with (its texts already whole).
sim::HostLibParameter Row(const ModelParameter& p)
{
	LibPartParameterRecord record = sim::HostLibraryParts::NumberParameter(p.KeptName(), p.type, p.number);
	const std::u16string description = Utf16(p.description);
	std::memcpy(record.description, description.data(), description.size() * sizeof(char16_t));
	if (p.type == 12) {
		std::memset(record.textValue, 0, sizeof record.textValue);
		const std::u16string text = Utf16(p.text);
		std::memcpy(record.textValue, text.data(), text.size() * sizeof(char16_t));
	}
	return sim::HostLibParameter(record);
}

// Two parameters whose kept names GDL reads as one, though the caller's differ.
bool NamesMeetWhenCut(const std::vector<ModelParameter>& parameters)
{
	for (std::size_t i = 0; i < parameters.size(); ++i)
		for (std::size_t j = i + 1; j < parameters.size(); ++j)
			if (Folded(parameters[i].KeptName()) == Folded(parameters[j].KeptName()) &&
				Folded(Utf8(parameters[i].name)) != Folded(Utf8(parameters[j].name)))
				return true;
	return false;
}

std::u16string Units(const char16_t* field)
{
	std::size_t length = 0;
	while (length < LibPartParameterTextSize && field[length] != 0)
		++length;
	return std::u16string(field, length);
}

class StorePartRoundTripTest : public sim::SimHostTest {
protected:
	StorePartRoundTripTest() { Library::RegisterCreators(); }
	~StorePartRoundTripTest() override { Library::ReleaseCreators(); }

	sim::HostLibraryParts& Parts() { return host_.Store().LibraryParts(); }

	// A part of each kind with scripts, some without content, and parameters listed or not.
	void Seed(Draw& draw)
	{
		for (UInt32 kind : Kinds) {
			ModelPart part;
			part.kind = kind;
			const Int32 index = Parts().Add("Part" + std::to_string(kind), kind, 0.0, 0.0);
			sim::HostLibPart& host = Parts().parts[static_cast<std::size_t>(index) - 1];
			host.fileName = "Part" + std::to_string(kind) + ".gsm";
			for (UInt32 code : Scripts) {
				if (draw.Chance(50))
					continue;
				sim::HostLibPartSection section{code, !draw.Chance(15), std::string()};
				if (section.present) {
					section.bytes = Utf8(draw.Text(30)) + std::string(1, '\0');
					part.sections[code] = section.bytes;
				}
				host.sections.push_back(section);
			}
			for (std::size_t i = draw.Below(4); i > 0; --i) {
				ModelParameter p = draw.Parameter();
				// As the host holds them: whole in their fields, names apart.
				p.name = CutToBytes(p.name, LibPartParameterNameSize - 1);
				p.description = CutToUnits(p.description, LibPartParameterTextSize - 1);
				p.text = CutToUnits(p.text, LibPartParameterTextSize - 1);
				bool clash = false;
				for (const ModelParameter& other : part.parameters)
					clash = clash || Folded(other.KeptName()) == Folded(p.KeptName());
				if (clash)
					continue;
				part.parameters.push_back(p);
				host.parameters.push_back(Row(p));
			}
			part.listsParameters = !part.parameters.empty() && draw.Chance(70);
			if (part.listsParameters)
				host.sections.push_back(sim::HostLibPartSection{Pard, true, std::string()});
			model_.push_back(part);
		}
	}

	// The host holds what the model says, part for part; a source found cold reads it.
	void ExpectHostIsModel()
	{
		ASSERT_EQ(Parts().parts.size(), model_.size());
		for (std::size_t i = 0; i < model_.size(); ++i) {
			SCOPED_TRACE("part " + std::to_string(i + 1));
			const ModelPart& want = model_[i];
			const sim::HostLibPart& host = Parts().parts[i];
			std::map<UInt32, std::string> sections;
			bool listsParameters = false;
			for (const sim::HostLibPartSection& section : host.sections) {
				if (section.code == Pard)
					listsParameters = true;
				else if (section.present)
					sections[section.code] = section.bytes;
			}
			EXPECT_EQ(sections, want.sections);
			EXPECT_EQ(listsParameters, want.listsParameters);
			ASSERT_EQ(host.parameters.size(), want.parameters.size());
			for (std::size_t k = 0; k < want.parameters.size(); ++k) {
				const ModelParameter& p = want.parameters[k];
				const LibPartParameterRecord& record = host.parameters[k].record;
				SCOPED_TRACE("parameter " + p.KeptName());
				EXPECT_EQ(std::string(record.name, strnlen(record.name, sizeof record.name)), p.KeptName());
				EXPECT_TRUE(p.KeptAsDescription(Units(record.description)));
				EXPECT_EQ(record.typeID, p.type);
				if (p.type == 12)
					EXPECT_TRUE(p.KeptAsText(Units(record.textValue)));
				else
					EXPECT_EQ(record.realValue, p.number);
			}
		}
		// One part as the framework reads it again.
		const std::size_t at = check_++ % model_.size();
		std::unique_ptr<morvanix::ComponentSource> made(
			library_.GetSource(ComponentRove(static_cast<Int32>(at + 1), model_[at].kind, &library_)));
		auto* source = dynamic_cast<ParametricSource*>(made.get());
		ASSERT_NE(source, nullptr);
		ASSERT_EQ(source->GetParameterCount(), model_[at].parameters.size());
		for (std::size_t k = 0; k < model_[at].parameters.size(); ++k) {
			const morvanix::Parameter* parameter = source->GetParameters().GetAt(static_cast<UInt32>(k));
			EXPECT_EQ(std::string(parameter->GetName().CStr()), model_[at].parameters[k].KeptName());
			const String& description = parameter->GetDescription();
			std::u16string units(description.ToUniString().Text());
			EXPECT_TRUE(model_[at].parameters[k].KeptAsDescription(units));
		}
	}

	// One source found cold, changed as a caller may, stored; the model takes the same steps.
	void Step(Draw& draw)
	{
		const bool fresh = draw.Chance(15);
		const std::size_t origin = draw.Below(model_.size());
		ModelPart held = fresh ? ModelPart() : model_[origin];
		std::unique_ptr<ParametricSource> source;
		if (fresh) {
			held.kind = Kinds[draw.Below(sizeof Kinds / sizeof Kinds[0])];
			source = NewSource(held.kind);
		} else {
			source.reset(dynamic_cast<ParametricSource*>(
				library_.GetSource(ComponentRove(static_cast<Int32>(origin + 1), held.kind, &library_))));
		}
		ASSERT_NE(source, nullptr);
		if (draw.Chance(40))
			source->GetParameterCount();  // read before the link moves, or not
		// Where it goes: over its own part, as a new part, or over another part.
		Int32 target = fresh ? 0 : static_cast<Int32>(origin + 1);
		Library other(nullptr, 0);
		if (!fresh) {
			switch (draw.Below(4)) {
			case 0: target = 0; source->SetRove(ComponentRove(0, held.kind, &library_)); break;
			case 1: target = 0; source->SetRove(ComponentRove(target + 1, held.kind, &other)); break;
			case 2: {
				const Int32 over = static_cast<Int32>(draw.Below(model_.size()) + 1);
				target = over;
				source->SetRove(ComponentRove(over, held.kind, &library_));
				break;
			}
			default: break;
			}
		}
		if (draw.Chance(50)) {
			const UInt32 code = Scripts[draw.Below(sizeof Scripts / sizeof Scripts[0])];
			const std::string text = Utf8(draw.Text(30));
			switch (code) {
			case Code("1DSC"): source->Set1DScript(String(text.c_str())); break;
			case Code("2DSC"): source->Set2DScript(String(text.c_str())); break;
			case Code("3DSC"): source->Set3DScript(String(text.c_str())); break;
			case Code("VLSC"): source->SetValueListScript(String(text.c_str())); break;
			case Code("UISC"): source->SetUIScript(String(text.c_str())); break;
			default: source->SetTextSection(String(text.c_str())); break;
			}
			held.sections[code] = std::string(String(text.c_str()).CStr()) + std::string(1, '\0');
		}
		if (draw.Chance(15)) {
			source->GetParameters().Clear();
			held.parameters.clear();
		}
		if (!held.parameters.empty() && draw.Chance(25)) {
			const std::size_t at = draw.Below(held.parameters.size());
			source->GetParameters().RemoveAt(static_cast<UInt32>(at));
			held.parameters.erase(held.parameters.begin() + static_cast<std::ptrdiff_t>(at));
		}
		for (std::size_t i = draw.Chance(60) ? draw.Below(4) : 0; i > 0; --i) {
			const ModelParameter p = draw.Parameter();
			source->GetParameters().Add(Made(p));
			held.parameters.push_back(p);
		}
		const std::size_t before = model_.size();
		const bool stored = library_.StorePart(*source);
		if (NamesMeetWhenCut(held.parameters)) {
			EXPECT_FALSE(stored) << Listed(held.parameters, *source);
			EXPECT_EQ(library_.GetLastResult(), Library::ParametersNotKeptError);
			++refused_;
			return;
		}
		if (target != 0 && !SameRecord(*source, Parts().parts[static_cast<std::size_t>(target) - 1])) {
			// An update keeps the part's record: a source of another part's is refused.
			EXPECT_FALSE(stored);
			EXPECT_EQ(library_.GetLastResult(), Library::RecordNotKeptError);
			++refused_;
			return;
		}
		ASSERT_TRUE(stored) << "last result " << library_.GetLastResult();
		++stored_;
		// From now on a source reads them as the records keep them.
		for (ModelParameter& p : held.parameters) {
			p.name = CutToBytes(p.name, LibPartParameterNameSize - 1);
			p.description = CutToUnits(p.description, LibPartParameterTextSize);
			p.text = CutToUnits(p.text, LibPartParameterTextSize);
		}
		const bool writesParameters = held.listsParameters || !held.parameters.empty();
		if (target == 0) {
			ModelPart made;
			made.kind = held.kind;
			made.sections = held.sections;
			made.listsParameters = writesParameters;
			if (writesParameters)
				made.parameters = held.parameters;
			model_.push_back(made);
			EXPECT_EQ(source->GetIndex(), static_cast<Int32>(before + 1)) << "the source links to its new part";
		} else {
			ModelPart& over = model_[static_cast<std::size_t>(target) - 1];
			for (const auto& section : held.sections)
				over.sections[section.first] = section.second;
			// A list emptied of the parameters the part had is written too.
			if (writesParameters || !over.parameters.empty()) {
				over.listsParameters = true;
				over.parameters = held.parameters;
			}
		}
	}

	// The record fields an update leaves as the host holds them agree.
	static bool SameRecord(const ParametricSource& source, const sim::HostLibPart& part)
	{
		return std::string(source.GetName().CStr()) == part.name && std::string(source.GetFileName().CStr()) == part.fileName &&
			   std::string(source.GetUniqueId().CStr()) == part.ownId &&
			   std::string(source.GetSecondId().CStr()) == part.secondId && source.GetKind() == part.kind &&
			   source.GetRecord().flag1 == part.flag1 && source.GetRecord().flag2 == part.flag2;
	}

	static std::string Listed(const std::vector<ModelParameter>& parameters, ParametricSource& source)
	{
		std::string text = "model:";
		for (const ModelParameter& p : parameters)
			text += " [" + Utf8(p.name) + "]";
		text += " source:";
		for (UInt32 i = 0; i < source.GetParameterCount(); ++i)
			text += std::string(" [") + source.GetParameters().GetAt(i)->GetName().CStr() + "]";
		return text;
	}

	std::unique_ptr<ParametricSource> NewSource(UInt32 kind)
	{
		const ComponentRove link(0, kind, &library_);
		switch (kind) {
		case 2: return std::make_unique<morvanix::WindowSource>(link);
		case 3: return std::make_unique<morvanix::DoorSource>(link);
		case 5: return std::make_unique<morvanix::LampSource>(link);
		case 6: return std::make_unique<morvanix::ZoneSource>(link);
		case 7: return std::make_unique<morvanix::PropertySource>(link);
		case 9: return std::make_unique<morvanix::LabelSource>(link);
		case 13: return std::make_unique<morvanix::SkylightSource>(link);
		default: return std::make_unique<morvanix::ObjectSource>(link);
		}
	}

	Library library_{nullptr, 0};
	std::vector<ModelPart> model_;
	std::size_t check_ = 0;
	std::size_t stored_ = 0;
	std::size_t refused_ = 0;
};

// The seeds a sequence runs: its own count in CI, more when asked.
std::uint64_t Seeds(std::uint64_t ci)
{
	const char* asked = std::getenv("ZEL_LIBRARY_SEEDS");
	const long long wanted = asked != nullptr ? std::atoll(asked) : 0;
	return wanted > 0 ? static_cast<std::uint64_t>(wanted) : ci;
}

TEST_F(StorePartRoundTripTest, EveryStoreKeepsWhatTheModelSaysAndTheProjectOpensAsSaved)
{
	for (std::uint64_t seed = 1; seed <= Seeds(12); ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		Parts() = sim::HostLibraryParts();
		model_.clear();
		Draw draw(seed);
		Seed(draw);
		ASSERT_NO_FATAL_FAILURE(ExpectHostIsModel());
		for (int step = 0; step < 24; ++step) {
			SCOPED_TRACE("step " + std::to_string(step));
			ASSERT_NO_FATAL_FAILURE(Step(draw));
			ASSERT_NO_FATAL_FAILURE(ExpectHostIsModel());
		}

		// Saved and opened: the library reads back as it was held, and saves to the same text.
		const std::string saved = sim::WriteProjectFile(host_.Store());
		sim::HostStore opened;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
		const std::vector<sim::HostLibPart>& held = Parts().parts;
		const std::vector<sim::HostLibPart>& back = opened.LibraryParts().parts;
		ASSERT_EQ(back.size(), held.size());
		for (std::size_t i = 0; i < held.size(); ++i) {
			SCOPED_TRACE("part " + std::to_string(i + 1));
			EXPECT_EQ(sim::EncodeParameters(back[i].parameters), sim::EncodeParameters(held[i].parameters));
			ASSERT_EQ(back[i].sections.size(), held[i].sections.size());
			for (std::size_t k = 0; k < held[i].sections.size(); ++k) {
				EXPECT_EQ(back[i].sections[k].code, held[i].sections[k].code);
				EXPECT_EQ(back[i].sections[k].present, held[i].sections[k].present);
				EXPECT_EQ(back[i].sections[k].bytes, held[i].sections[k].bytes);
			}
		}
		EXPECT_EQ(sim::WriteProjectFile(opened), saved);
	}
	// The draw reached both ends: stores kept, and stores the records could not keep refused.
	EXPECT_GT(stored_, 150u);
	EXPECT_GT(refused_, 5u);
}

// ---- Stores of parts the host holds ----

// One numeric parameter as the host holds it: its values (an array's row by row; integers may lie
// past 16 bits) and its range.
struct HeldParameter {
	std::string name;
	Int32 type = 4;  // 1 integer, 2 length, 4 real
	UInt32 columns = 0;  // 0: a single value
	std::vector<double> values;
	bool hasRange = false;
	double rangeMin = 0.0;
	double rangeMax = 0.0;

	bool PastSixteenBits() const
	{
		for (double v : values)
			if (type == 1 && (v > 32767.0 || v < -32768.0))
				return true;
		return false;
	}
};

// One part as the host must hold it.
struct HeldPart {
	std::string name;
	std::string fileName;
	std::string secondId;
	Int16 kind = 0;
	UInt8 flag1 = 0;
	double a = 0.0;
	double b = 0.0;
	UInt8 details = 0;
	std::map<UInt32, std::string> sections;  // code to content of the sections with content
	std::vector<HeldParameter> parameters;
};

sim::HostLibParameter RowOf(const HeldParameter& p)
{
	LibPartParameterRecord record = sim::HostLibraryParts::NumberParameter(p.name, p.type, p.values[0]);
	if (p.columns > 0) {
		record.typeMod = LibPartParameterArray;
		record.dim2 = static_cast<Int32>(p.columns);
		record.dim1 = static_cast<Int32>(p.values.size() / p.columns);
	}
	sim::HostLibParameter row(record);
	if (p.columns > 0)
		row.arrayBytes.assign(reinterpret_cast<const char*>(p.values.data()), p.values.size() * sizeof(double));
	row.hasRange = p.hasRange;
	row.rangeMin = p.rangeMin;
	row.rangeMax = p.rangeMax;
	return row;
}

std::vector<double> ValuesOf(const sim::HostLibParameter& row)
{
	if (row.record.typeMod != LibPartParameterArray)
		return {row.record.realValue};
	std::vector<double> values(row.arrayBytes.size() / sizeof(double));
	if (!values.empty())
		std::memcpy(values.data(), row.arrayBytes.data(), values.size() * sizeof(double));
	return values;
}

class HeldPartStoreTest : public sim::SimHostTest {
protected:
	HeldPartStoreTest() { Library::RegisterCreators(); }
	~HeldPartStoreTest() override { Library::ReleaseCreators(); }

	sim::HostLibraryParts& Parts() { return host_.Store().LibraryParts(); }

	// Past 16 bits, but never one whose low 16 bits a caller's small value could meet.
	static double Wide(Draw& draw)
	{
		const double magnitude = 40000.0 + static_cast<double>(draw.Below(20000));
		return draw.Chance(50) ? magnitude : -magnitude;
	}
	static double Integer(Draw& draw) { return draw.Chance(40) ? Wide(draw) : static_cast<double>(draw.Below(2001)) - 1000.0; }

	void Seed(Draw& draw)
	{
		for (int i = 0; i < 5; ++i) {
			HeldPart part;
			part.name = "Held" + std::to_string(i);
			part.fileName = part.name + ".gsm";
			part.secondId = "{second" + std::to_string(i) + "}";
			part.kind = static_cast<Int16>(draw.Below(3));
			part.flag1 = static_cast<UInt8>(draw.Below(2));
			part.a = 0.5 + static_cast<double>(draw.Below(100)) / 50.0;
			part.b = 0.5 + static_cast<double>(draw.Below(100)) / 50.0;
			part.details = static_cast<UInt8>(draw.Below(2));
			for (UInt32 code : {Code("2DSC"), Code("3DSC")})
				if (draw.Chance(70))
					part.sections[code] = "LINE2 0,0," + std::to_string(draw.Below(9)) + ",1" + std::string(1, '\0');
			part.parameters.push_back(HeldParameter{"A", 2, 0, {part.a}, false, 0.0, 0.0});
			part.parameters.push_back(HeldParameter{"B", 2, 0, {part.b}, false, 0.0, 0.0});
			for (std::size_t k = 1 + draw.Below(4); k > 0; --k) {
				HeldParameter p;
				p.name = "p" + std::to_string(part.parameters.size());
				switch (draw.Below(3)) {
				case 0:
					p.type = 1;
					p.values = {Integer(draw)};
					break;
				case 1: {
					p.type = 1;
					p.columns = static_cast<UInt32>(1 + draw.Below(3));
					const std::size_t rows = 1 + draw.Below(2);
					const bool wide = draw.Chance(60);
					for (std::size_t v = 0; v < rows * p.columns; ++v)
						p.values.push_back(wide ? Integer(draw) : static_cast<double>(draw.Below(200)));
					break;
				}
				default:
					p.type = 4;
					p.values = {static_cast<double>(draw.Below(1000)) / 8.0};
					break;
				}
				if (draw.Chance(50)) {
					p.hasRange = true;
					p.rangeMin = -static_cast<double>(draw.Below(100));
					p.rangeMax = static_cast<double>(draw.Below(100000));
				}
				part.parameters.push_back(p);
			}
			const Int32 index = Parts().Add(part.name, 4, part.a, part.b);
			sim::HostLibPart& host = Parts().parts[static_cast<std::size_t>(index) - 1];
			host.fileName = part.fileName;
			host.secondId = part.secondId;
			host.kind = part.kind;
			host.flag1 = part.flag1;
			if (part.details != 0)
				host.details = std::string(1, static_cast<char>(part.details));
			for (const auto& section : part.sections)
				host.sections.push_back(sim::HostLibPartSection{section.first, true, section.second});
			if (draw.Chance(50))
				host.sections.push_back(sim::HostLibPartSection{Pard, true, std::string()});
			for (const HeldParameter& p : part.parameters)
				host.parameters.push_back(RowOf(p));
			model_.push_back(part);
		}
	}

	// The host holds the model, part for part; a fresh source reads its scripts, details and sizes.
	void ExpectHostIsModel()
	{
		ASSERT_EQ(Parts().parts.size(), model_.size());
		for (std::size_t i = 0; i < model_.size(); ++i) {
			SCOPED_TRACE("part " + std::to_string(i + 1));
			const HeldPart& want = model_[i];
			const sim::HostLibPart& host = Parts().parts[i];
			EXPECT_EQ(host.name, want.name);
			EXPECT_EQ(host.fileName, want.fileName);
			EXPECT_EQ(host.secondId, want.secondId);
			EXPECT_EQ(host.kind, want.kind);
			EXPECT_EQ(host.flag1, want.flag1);
			EXPECT_EQ(host.a, want.a);
			EXPECT_EQ(host.b, want.b);
			EXPECT_EQ(host.details.empty() ? 0 : static_cast<UInt8>(host.details[0]), want.details);
			std::map<UInt32, std::string> sections;
			for (const sim::HostLibPartSection& section : host.sections)
				if (section.code != Pard && section.present)
					sections[section.code] = section.bytes;
			EXPECT_EQ(sections, want.sections);
			ASSERT_EQ(host.parameters.size(), want.parameters.size());
			for (std::size_t k = 0; k < want.parameters.size(); ++k) {
				const HeldParameter& p = want.parameters[k];
				const sim::HostLibParameter& row = host.parameters[k];
				SCOPED_TRACE("parameter " + p.name);
				EXPECT_EQ(std::string(row.record.name), p.name);
				EXPECT_EQ(row.record.typeID, p.type);
				EXPECT_EQ(row.record.typeMod == LibPartParameterArray, p.columns > 0);
				if (p.columns > 0) {
					EXPECT_EQ(static_cast<UInt32>(row.record.dim2), p.columns);
				}
				EXPECT_EQ(ValuesOf(row), p.values);
				EXPECT_EQ(row.hasRange, p.hasRange);
				if (p.hasRange) {
					EXPECT_EQ(row.rangeMin, p.rangeMin);
					EXPECT_EQ(row.rangeMax, p.rangeMax);
				}
			}
			std::unique_ptr<morvanix::ComponentSource> made(library_.GetSource(ComponentRove(static_cast<Int32>(i + 1), 4, &library_)));
			auto* source = dynamic_cast<ParametricSource*>(made.get());
			ASSERT_NE(source, nullptr);
			EXPECT_EQ(source->IsDetailsFlagSet(), want.details != 0);
			const auto script = want.sections.find(Code("3DSC"));
			const std::string text = script == want.sections.end() ? std::string() : std::string(script->second.c_str());
			EXPECT_EQ(std::string(source->Get3DScript().CStr()), text);
			double a = 0.0;
			double b = 0.0;
			Int32 count = 0;
			GSHandle handle = Library::FindPartBounds(ComponentRove(static_cast<Int32>(i + 1), 4, &library_), &count, &a, &b);
			morvanix::ParameterList::DisposeHostHandle(handle);
			EXPECT_EQ(a, want.a);
			EXPECT_EQ(b, want.b);
			EXPECT_EQ(static_cast<std::size_t>(count), want.parameters.size());
		}
	}

	// One part the host holds found cold, changed as a caller may, stored.
	void Step(Draw& draw)
	{
		const std::size_t at = draw.Below(model_.size());
		HeldPart held = model_[at];
		std::unique_ptr<morvanix::ComponentSource> made(library_.GetSource(ComponentRove(static_cast<Int32>(at + 1), 4, &library_)));
		auto* source = dynamic_cast<ParametricSource*>(made.get());
		ASSERT_NE(source, nullptr);
		GSErrCode refusal = NoError;
		switch (draw.Below(10)) {
		case 0: {
			// A record field: the update cannot keep it.
			switch (draw.Below(5)) {
			case 0: source->SetName(String("Other")); break;
			case 1: source->SetFileName(String("other.gsm")); break;
			case 2: source->SetSecondId(String("{other}")); break;
			case 3: source->SetKind(static_cast<Int16>(held.kind + 1)); break;
			default: source->SetFlag1(held.flag1 == 0); break;
			}
			source->Set2DScript(String("LINE2 0,0,9,9"));
			refusal = Library::RecordNotKeptError;
			break;
		}
		case 1: {
			if (held.sections.empty())
				break;
			auto section = held.sections.begin();
			std::advance(section, static_cast<std::ptrdiff_t>(draw.Below(held.sections.size())));
			source->SetSection(section->first, nullptr);
			section->second.clear();  // written empty
			break;
		}
		case 2: {
			const std::string text = "BLOCK " + std::to_string(draw.Below(9)) + ",1,1";
			source->Set3DScript(String(text.c_str()));
			held.sections[Code("3DSC")] = text + std::string(1, '\0');
			break;
		}
		case 3: {
			// A new value where the caller sets one; the host's own everywhere else.
			if (held.parameters.empty())
				break;
			const std::size_t k = draw.Below(held.parameters.size());
			HeldParameter& p = held.parameters[k];
			const UInt32 column = p.columns > 0 ? static_cast<UInt32>(draw.Below(p.columns)) : 0;
			const UInt32 rows = p.columns > 0 ? static_cast<UInt32>(p.values.size() / p.columns) : 1;
			const UInt32 row = static_cast<UInt32>(draw.Below(rows));
			const Int16 value = static_cast<Int16>(static_cast<int>(draw.Below(2001)) - 1000);
			morvanix::Parameter* parameter = source->GetParameters().GetAt(static_cast<UInt32>(k));
			if (auto* integer = dynamic_cast<morvanix::IntegerParameter*>(parameter))
				integer->SetValue(value, row, column);
			else
				dynamic_cast<morvanix::RealParameter*>(parameter)->SetValue(value, row, column);
			p.values[row * (p.columns > 0 ? p.columns : 1) + column] = value;
			if (p.name == "A")
				held.a = value;
			if (p.name == "B")
				held.b = value;
			break;
		}
		case 4: {
			// A wider array: refused where it holds values past 16 bits.
			for (std::size_t k = 0; k < held.parameters.size(); ++k) {
				HeldParameter& p = held.parameters[k];
				if (p.type != 1 || p.columns == 0)
					continue;
				auto* integer = dynamic_cast<morvanix::IntegerParameter*>(source->GetParameters().GetAt(static_cast<UInt32>(k)));
				ASSERT_TRUE(integer->AddColumns(1));
				if (p.PastSixteenBits()) {
					refusal = Library::ParametersNotKeptError;
				} else {
					std::vector<double> wider;
					for (std::size_t v = 0; v < p.values.size(); ++v) {
						wider.push_back(p.values[v]);
						if ((v + 1) % p.columns == 0)
							wider.push_back(0.0);
					}
					p.values = wider;
					++p.columns;
				}
				break;
			}
			break;
		}
		case 5: {
			if (held.parameters.size() < 2 || held.parameters[0].name != "A" || held.parameters[1].name != "B")
				break;
			const double a = static_cast<double>(draw.Below(100)) / 16.0;
			const double b = static_cast<double>(draw.Below(100)) / 16.0;
			source->SetA(a);
			source->SetB(b);
			held.a = a;
			held.b = b;
			held.parameters[0].values = {a};
			held.parameters[1].values = {b};
			break;
		}
		case 6: {
			const UInt8 flag = held.details == 0 ? 1 : 0;
			source->SetDetailsFlag(flag);
			held.details = flag;
			break;
		}
		case 7: {
			// One parameter less: its range goes with it. Without "A" or "B" the part keeps its own
			// size.
			if (held.parameters.empty())
				break;
			const std::size_t k = draw.Below(held.parameters.size());
			source->GetParameters().RemoveAt(static_cast<UInt32>(k));
			held.parameters.erase(held.parameters.begin() + static_cast<std::ptrdiff_t>(k));
			break;
		}
		case 8: {
			source->GetParameters().Clear();
			held.parameters.clear();
			break;
		}
		default: break;  // written back as it was read
		}
		const bool stored = library_.StorePart(*source);
		if (refusal != NoError) {
			EXPECT_FALSE(stored);
			EXPECT_EQ(library_.GetLastResult(), refusal);
			++refused_;
			return;
		}
		ASSERT_TRUE(stored) << "last result " << library_.GetLastResult();
		++stored_;
		model_[at] = held;
	}

	Library library_{nullptr, 0};
	std::vector<HeldPart> model_;
	std::size_t stored_ = 0;
	std::size_t refused_ = 0;
};

TEST_F(HeldPartStoreTest, EveryStoreOfAHeldPartKeepsAllItWasGivenOrChangesNothing)
{
	for (std::uint64_t seed = 1; seed <= Seeds(8); ++seed) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		Parts() = sim::HostLibraryParts();
		model_.clear();
		Draw draw(seed * 7919);
		Seed(draw);
		ASSERT_NO_FATAL_FAILURE(ExpectHostIsModel());
		for (int step = 0; step < 30; ++step) {
			SCOPED_TRACE("step " + std::to_string(step));
			ASSERT_NO_FATAL_FAILURE(Step(draw));
			ASSERT_NO_FATAL_FAILURE(ExpectHostIsModel());
		}
		// As a new host process reads the saved project.
		const std::string saved = sim::WriteProjectFile(host_.Store());
		sim::HostStore opened;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
		Parts() = opened.LibraryParts();
		ASSERT_NO_FATAL_FAILURE(ExpectHostIsModel());
	}
	EXPECT_GT(stored_, 150u);
	EXPECT_GT(refused_, 20u);
}

}  // namespace store_part_round_trip_test
}  // namespace
