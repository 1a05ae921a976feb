/*
 * Splits a pattern into literal parts once, when it is built, so that each later match is only a
 * few text comparisons. Parse records the parts and two flags, and Matches reads the flags first:
 * an empty pattern accepts every name, and a pattern without a wildcard needs an equal name.
 * Otherwise the start, the end and the text between are checked in turn.
 */
#include "framework/core/files/FileNamePattern.h"

#include <cstring>

namespace morvanix {

FileNamePattern::FileNamePattern() : wildcard("*"), noWildcard(true), matchAll(true) {}

FileNamePattern::FileNamePattern(const String& pattern, const String& wildcardText)
	: wildcard(wildcardText), noWildcard(true), matchAll(true)
{
	Parse(pattern);
}

void FileNamePattern::Parse(const String& pattern)
{
	prefix.Clear();
	middle.Clear();
	suffix.Clear();
	matchAll = pattern.IsEmpty();
	// An empty wildcard text counts as not found, so the whole pattern is then taken literally.
	const Int32 first = wildcard.IsEmpty() ? -1 : pattern.Find(wildcard);
	noWildcard = first == -1;
	if (matchAll)
		return;
	if (noWildcard) {
		middle = pattern;
		return;
	}
	prefix = pattern.SubString(0, first);
	const Int32 wildLength = wildcard.Length();
	// With a single wildcard, first and last are the same position and the middle stays empty. For
	// "a*b*c", first is 1 and last is 3, which gives prefix "a", middle "b" (one character from
	// position 2) and suffix "c".
	const Int32 last = pattern.FindLast(wildcard.CStr());
	const Int32 length = pattern.Length();
	if (last + wildLength < length)
		suffix = pattern.SubString(last + wildLength);
	if (first + wildLength < last)
		middle = pattern.SubString(first + wildLength, last - first - wildLength);
}

bool FileNamePattern::Matches(const String& name) const
{
	if (matchAll)
		return true;
	if (noWildcard)
		return name.ByteLength() == middle.ByteLength() && std::strcmp(name.CStr(), middle.CStr()) == 0;

	// Lengths are compared before any characters. Pattern "ab*ba" refuses "aba" because 2 + 2
	// exceeds 3, although the name both starts with "ab" and ends with "ba".
	const Int32 length = name.Length();
	const Int32 prefixLength = prefix.Length();
	const Int32 suffixLength = suffix.Length();
	// Prefix and suffix take characters of their own.
	if (prefixLength + suffixLength > length)
		return false;
	const Int32 end = length - suffixLength;
	if (prefixLength > 0 && !String::EqualChars(name.CStr(), prefix.CStr(), prefixLength))
		return false;
	if (suffixLength > 0 && !String::EqualChars(name.At(end), suffix.CStr(), suffixLength))
		return false;
	if (middle.IsEmpty())
		return true;
	// The first occurrence after the prefix ends soonest; it must end before the suffix.
	const Int32 found = name.Find(middle, prefixLength);
	// For pattern "a*b*b" and name "acb", end is 2 and the middle is found at 2; 2 + 1 passes end,
	// so the only "b" cannot serve as both middle and suffix.
	return found != -1 && found + middle.Length() <= end;
}

} // namespace morvanix
