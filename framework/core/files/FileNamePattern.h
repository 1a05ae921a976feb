// A file-name pattern with one wildcard ("*"): a prefix before the first wildcard, a suffix after
// the last, and a middle between them that must occur somewhere in between. Matching is exact and
// case-sensitive, and the three parts never overlap in the name.
#pragma once

#include "framework/core/text/String.h"

namespace morvanix {

class FileNamePattern {
public:
	// The empty pattern: matches every name.
	FileNamePattern();
	FileNamePattern(const String& pattern, const String& wildcard = String("*"));
	FileNamePattern(const FileNamePattern& other) = default;
	FileNamePattern& operator=(const FileNamePattern& other) = default;

	bool Matches(const String& name) const;

	const String& GetWildcard() const { return wildcard; }
	const String& GetPrefix() const { return prefix; }
	const String& GetMiddle() const { return middle; }
	const String& GetSuffix() const { return suffix; }
	// The pattern holds no wildcard: its whole text is the middle, matched exactly.
	bool HasNoWildcard() const { return noWildcard; }
	bool MatchesAll() const { return matchAll; }

private:
	void Parse(const String& pattern);

	String wildcard;
	String prefix;
	String middle;
	String suffix;
	bool noWildcard;
	bool matchAll;
};

} // namespace morvanix
