#include "sim/host/project/IFCStatements.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sim/host/HostIFC.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

std::string Text(const char* buffer, std::size_t size)
{
	return std::string(buffer, strnlen(buffer, size));
}

// The value's text when the line's reading of it gives the very record.
bool Canonical(const IFCValueRecord& value, std::string& type, std::string& text)
{
	type = Text(value.typeName, IFCTypeNameSize);
	text = Text(value.textValue, IFCTextSize);
	// A leading star marks a selected value when read back.
	if (type.empty() || type.find_first_of(" \t\"=*\\") != std::string::npos || (!text.empty() && text[0] == '*'))
		return false;
	const IFCValueRecord again = HostIFCProperty::Value(type, text);
	const bool sameReal = again.realValue == value.realValue ||
						  (std::isnan(again.realValue) && std::isnan(value.realValue));
	return again.boolValue == value.boolValue && again.intValue == value.intValue && sameReal;
}

bool EmptyValue(const IFCValueRecord& value)
{
	return value.typeName[0] == '\0';
}

// The property's words after its keys; false when it cannot be told in a line.
bool PropertyWords(const HostIFCProperty& property, std::string& words)
{
	const IFCPropertyRecord& record = property.record;
	std::string type;
	std::string text;
	const auto values = [&](const std::vector<IFCValueRecord>& list, std::string& valueType,
							const std::vector<IFCValueRecord>* selected, std::string& out) {
		for (const IFCValueRecord& value : list) {
			std::string own;
			if (!Canonical(value, own, text) || (!valueType.empty() && own != valueType))
				return false;
			valueType = own;
			bool chosen = false;
			if (selected != nullptr) {
				for (const IFCValueRecord& pick : *selected)
					chosen = chosen || Text(pick.textValue, IFCTextSize) == text;
			}
			out += std::string(" ") + (chosen ? "*" : "") + Quote(text);
		}
		return true;
	};
	switch (record.valueKind) {
	case IFCSingleValueKind:
		if (!Canonical(record.singleValue, type, text) || !EmptyValue(record.lowerValue) || !EmptyValue(record.upperValue))
			return false;
		words = " single " + type + " " + Quote(text);
		return true;
	case IFCBoundedValueKind: {
		std::string upperType;
		std::string upper;
		if (!Canonical(record.lowerValue, type, text) || !Canonical(record.upperValue, upperType, upper) ||
			upperType != type || !EmptyValue(record.singleValue))
			return false;
		words = " bounded " + type + " " + Quote(text) + " " + Quote(upper);
		return true;
	}
	case IFCListValueKind: {
		std::string out;
		if (property.listValues.empty() || !values(property.listValues, type, nullptr, out))
			return false;
		words = " list " + type + out;
		return true;
	}
	case IFCEnumeratedValueKind: {
		std::string out;
		if (property.enumerationValues.empty() || !values(property.enumerationValues, type, &property.selectedValues, out))
			return false;
		// Each selected value must be one of the enumeration's, once.
		std::size_t chosen = 0;
		for (const IFCValueRecord& value : property.enumerationValues) {
			for (const IFCValueRecord& pick : property.selectedValues)
				chosen += Text(pick.textValue, IFCTextSize) == Text(value.textValue, IFCTextSize) ? 1 : 0;
		}
		if (chosen != property.selectedValues.size())
			return false;
		words = " enum " + type + out;
		return true;
	}
	case IFCTableValueKind: {
		if (property.definingValues.size() != property.definedValues.size() || property.definingValues.empty())
			return false;
		std::string definingType;
		std::string definedType;
		std::string out;
		for (std::size_t i = 0; i < property.definingValues.size(); ++i) {
			std::string oneDefining;
			std::string oneDefined;
			std::string definingText;
			std::string definedText;
			if (!Canonical(property.definingValues[i], oneDefining, definingText) ||
				!Canonical(property.definedValues[i], oneDefined, definedText) ||
				(i > 0 && (oneDefining != definingType || oneDefined != definedType)))
				return false;
			definingType = oneDefining;
			definedType = oneDefined;
			out += " " + Quote(definingText) + "=" + Quote(definedText);
		}
		words = " table " + definedType + " " + definingType + out;
		return true;
	}
	default:
		return false;
	}
}

}  // namespace

void WriteIFCLines(std::ostream& out, const HostIFC& ifc, const std::function<std::string(const GS::Guid&)>& guidText)
{
	for (const auto& entry : ifc.byGuid) {
		GS::Guid guid;
		if (guid.ConvertFromString(entry.first.c_str()) != NoError)
			continue;
		const std::string who = "ifc " + guidText(guid);
		const HostIFCData& data = entry.second;
		for (const HostIFCProperty& property : data.properties) {
			std::string words;
			if (!PropertyWords(property, words))
				continue;
			const IFCPropertyRecord& record = property.record;
			out << who << " property set=" << Quote(Text(record.setName, IFCNameSize))
				<< " name=" << Quote(Text(record.name, IFCNameSize));
			const std::string description = Text(record.description, IFCNameSize);
			if (!description.empty())
				out << " description=" << Quote(description);
			out << words << '\n';
		}
		for (const IFCAttributeRecord& attribute : data.attributes) {
			const std::string value = Text(attribute.value, IFCTextSize);
			if (attribute.hasValue != !value.empty() || attribute.flag)
				continue;
			out << who << " attribute name=" << Quote(Text(attribute.name, IFCNameSize))
				<< " type=" << Quote(Text(attribute.typeName, IFCTypeNameSize));
			if (!value.empty())
				out << " value=" << Quote(value);
			out << '\n';
		}
		for (const IFCClassificationReferenceRecord& reference : data.references) {
			const std::string name = Text(reference.name, IFCNameSize);
			const std::string location = Text(reference.location, IFCNameSize);
			const std::string item = Text(reference.itemReference, IFCNameSize);
			if (reference.nameSet != !name.empty() || reference.locationSet != !location.empty() ||
				reference.itemReferenceSet != !item.empty())
				continue;
			out << who << " classref name=" << Quote(name);
			const std::pair<const char*, std::string> keys[] = {
				{"location", location},
				{"item", item},
				{"source", Text(reference.classification.source, IFCNameSize)},
				{"edition", Text(reference.classification.edition, IFCNameSize)},
				{"system", Text(reference.classification.name, IFCNameSize)},
			};
			for (const auto& key : keys) {
				if (!key.second.empty())
					out << ' ' << key.first << '=' << Quote(key.second);
			}
			out << '\n';
		}
	}
}

}  // namespace sim
