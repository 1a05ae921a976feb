#include "platform/win/Registry.h"

#include "platform/io/FileReplacement.h"
#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

struct HKEY__ {
	int hive;	   // 0 local machine, 1 current user
	bool view32;   // the 32-bit view
	std::string path; // '\'-separated, empty for a root
	REGSAM access;
};

namespace {

HKEY__ machineRoot{0, false, std::string(), KEY_ALL_ACCESS};
HKEY__ userRoot{1, false, std::string(), KEY_ALL_ACCESS};

std::set<HKEY>& OpenKeys()
{
	static std::set<HKEY> keys;
	return keys;
}

bool IsRoot(HKEY key)
{
	return key == &machineRoot || key == &userRoot;
}

bool IsValidKey(HKEY key)
{
	return key != nullptr && (IsRoot(key) || OpenKeys().count(key) != 0);
}

std::string Fold(const std::string& text)
{
	std::string out = text;
	for (char& c : out)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return out;
}

bool SameText(const std::string& a, const std::string& b)
{
	return a.size() == b.size() && Fold(a) == Fold(b);
}

struct Value {
	std::string name;
	DWORD type = REG_SZ;
	std::string data;
};

struct Key {
	int hive = 0;
	bool view32 = false;
	std::string path;
	std::vector<Value> values;
};

const char* const hiveNames[2] = {"HKLM", "HKCU"};

// A writer's hold on the store from its load to its save, so that two processes changing values
// never save over each other's change: each loads the store the other saved. The lock is on the
// machine folder, which stays while the store file is replaced; the kernel drops it with its
// process however that ends.
class WriteLock {
public:
	WriteLock() : folder(::open(IO::MachineFolder::Get().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
	{
		int locked = -1;
		while (folder >= 0 && (locked = ::flock(folder, LOCK_EX)) != 0 && errno == EINTR) {
		}
		held = locked == 0;
	}
	~WriteLock()
	{
		if (folder >= 0)
			::close(folder);
	}
	WriteLock(const WriteLock&) = delete;
	WriteLock& operator=(const WriteLock&) = delete;
	bool Held() const { return held; }

private:
	int folder;
	bool held = false;
};

// ---- the store file -------------------------------------------------------------------------

std::string StorePath()
{
	return IO::MachineFolder::Get() + "/registry.zreg";
}

std::string Quote(const std::string& text)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string out = "\"";
	for (unsigned char c : text) {
		if (c == '"' || c == '\\') {
			out += '\\';
			out += static_cast<char>(c);
		} else if (c < 0x20 || c == 0x7F) {
			out += "\\x";
			out += hex[c >> 4];
			out += hex[c & 15];
		} else {
			out += static_cast<char>(c);
		}
	}
	return out + "\"";
}

int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	return -1;
}

// Splits a line into words and quoted texts; false on a malformed quote.
bool Tokens(const std::string& line, std::vector<std::string>* out)
{
	size_t i = 0;
	while (i < line.size()) {
		if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
			++i;
			continue;
		}
		std::string token;
		if (line[i] != '"') {
			while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
				token += line[i++];
			out->push_back(token);
			continue;
		}
		++i;
		bool closed = false;
		while (i < line.size()) {
			char c = line[i++];
			if (c == '"') {
				closed = true;
				break;
			}
			if (c != '\\') {
				token += c;
				continue;
			}
			if (i >= line.size())
				return false;
			char e = line[i++];
			if (e == 'x') {
				if (i + 2 > line.size())
					return false;
				int hi = HexDigit(line[i]), lo = HexDigit(line[i + 1]);
				if (hi < 0 || lo < 0)
					return false;
				token += static_cast<char>(hi * 16 + lo);
				i += 2;
			} else {
				token += e;
			}
		}
		if (!closed)
			return false;
		out->push_back(token);
	}
	return true;
}

bool ParseKeyHead(const std::vector<std::string>& t, Key* key)
{
	if (t.size() < 4)
		return false;
	if (t[1] == hiveNames[0])
		key->hive = 0;
	else if (t[1] == hiveNames[1])
		key->hive = 1;
	else
		return false;
	if (t[2] != "32" && t[2] != "64")
		return false;
	key->view32 = t[2] == "32";
	key->path = t[3];
	return true;
}

class Store {
public:
	// Reads the file of the current machine; unreadable lines are skipped. False when the file is
	// there but cannot be read (not the user's to read, no regular file: never waited on): a store
	// saved after that would lose every value in it. The store is then empty.
	bool Load()
	{
		keys.clear();
		std::string text;
		int reason = 0;
		if (!IO::LinuxPath::ReadRegular(StorePath(), text, reason))
			return reason == ENOENT;
		std::istringstream in(text);
		std::string line;
		while (std::getline(in, line)) {
			std::vector<std::string> t;
			if (line.empty() || line[0] == '#' || !Tokens(line, &t) || t.empty())
				continue;
			Key head;
			if (!ParseKeyHead(t, &head))
				continue;
			if (t[0] == "key" && t.size() == 4) {
				Add(head.hive, head.view32, head.path);
			} else if (t[0] == "value" && t.size() == 7) {
				char* end = nullptr;
				unsigned long type = std::strtoul(t[5].c_str(), &end, 10);
				if (end == t[5].c_str() || *end != '\0')
					continue;
				Key* key = Add(head.hive, head.view32, head.path);
				SetValue(key, t[4], static_cast<DWORD>(type), t[6]);
			}
		}
		return true;
	}

	// Writes the whole store to a temporary of this save's own beside the old file, then moves it
	// over, so a cut write never leaves half a registry and two processes saving at once never
	// rename each other's (platform/io/FileReplacement.h); the file keeps its mode.
	bool Save() const
	{
		std::ostringstream out;
		out << "# machine registry: key and value lines, texts quoted with \\\\, \\\" and \\xHH escapes\n";
		for (const Key& key : keys) {
			std::string head = std::string(hiveNames[key.hive]) + (key.view32 ? " 32 " : " 64 ") + Quote(key.path);
			out << "key " << head << "\n";
			for (const Value& value : key.values)
				out << "value " << head << " " << Quote(value.name) << " " << value.type << " " << Quote(value.data)
					<< "\n";
		}
		// A registry file that is a link is saved through it.
		std::string path;
		int reason = 0;
		if (!IO::LinuxPath::FollowLinks(StorePath(), path, reason))
			return false;
		IO::FileReplacement replacement(path, ".tmp", 0666);
		return replacement.Write(out.str(), reason) && replacement.Commit(reason);
	}

	Key* Find(int hive, bool view32, const std::string& path)
	{
		for (Key& key : keys)
			if (key.hive == hive && key.view32 == view32 && SameText(key.path, path))
				return &key;
		return nullptr;
	}

	// Adds the key and every key above it; answers the key.
	Key* Add(int hive, bool view32, const std::string& path)
	{
		for (size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1))
			AddOne(hive, view32, path.substr(0, slash));
		return AddOne(hive, view32, path);
	}

	static void SetValue(Key* key, const std::string& name, DWORD type, const std::string& data)
	{
		for (Value& value : key->values)
			if (SameText(value.name, name)) {
				value.type = type;
				value.data = data;
				return;
			}
		key->values.push_back(Value{name, type, data});
	}

	static const Value* FindValue(const Key& key, const std::string& name)
	{
		for (const Value& value : key.values)
			if (SameText(value.name, name))
				return &value;
		return nullptr;
	}

private:
	Key* AddOne(int hive, bool view32, const std::string& path)
	{
		if (path.empty())
			return nullptr;
		if (Key* found = Find(hive, view32, path))
			return found;
		keys.push_back(Key{hive, view32, path, {}});
		return &keys.back();
	}

	std::vector<Key> keys;
};

// Joins a parent key's path and a sub-key text; false for a malformed sub-key.
bool SubPath(HKEY parent, LPCSTR subKey, std::string* path)
{
	std::string sub = subKey != nullptr ? subKey : "";
	if (!sub.empty() && sub[0] == '\\')
		return false;
	std::string out = parent->path;
	size_t i = 0;
	while (i < sub.size()) {
		size_t slash = sub.find('\\', i);
		std::string part = sub.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
		i = slash == std::string::npos ? sub.size() : slash + 1;
		if (part.empty())
			continue;
		if (!out.empty())
			out += '\\';
		out += part;
	}
	*path = out;
	return true;
}

bool ViewOf(HKEY parent, REGSAM access, bool* view32)
{
	bool want32 = (access & KEY_WOW64_32KEY) != 0;
	bool want64 = (access & KEY_WOW64_64KEY) != 0;
	if (want32 && want64)
		return false;
	*view32 = want32 || (!want64 && !IsRoot(parent) && parent->view32);
	return true;
}

HKEY NewHandle(int hive, bool view32, const std::string& path, REGSAM access)
{
	HKEY key = new HKEY__{hive, view32, path, access};
	OpenKeys().insert(key);
	return key;
}

// What opening and creating check first: a live key, somewhere for the result, a sub-path that
// resolves and a view the access allows.
LONG CheckTarget(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result, std::string* path, bool* view32)
{
	if (!IsValidKey(key))
		return ERROR_INVALID_HANDLE;
	if (result == nullptr || !SubPath(key, subKey, path) || !ViewOf(key, access, view32))
		return ERROR_INVALID_PARAMETER;
	return ERROR_SUCCESS;
}

} // namespace

HKEY const HKEY_LOCAL_MACHINE = &machineRoot;
HKEY const HKEY_CURRENT_USER = &userRoot;

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const SECURITY_ATTRIBUTES*,
					 PHKEY result, LPDWORD disposition)
{
	std::string path;
	bool view32 = false;
	const LONG checked = CheckTarget(key, subKey, access, result, &path, &view32);
	if (checked != ERROR_SUCCESS)
		return checked;
	if (path.empty())
		return ERROR_INVALID_PARAMETER; // a root is never created
	WriteLock lock;
	Store store;
	if (!lock.Held() || !store.Load())
		return ERROR_ACCESS_DENIED;
	bool existed = store.Find(key->hive, view32, path) != nullptr;
	if (!existed) {
		if ((key->access & KEY_CREATE_SUB_KEY) == 0)
			return ERROR_ACCESS_DENIED;
		store.Add(key->hive, view32, path);
		if (!store.Save())
			return ERROR_ACCESS_DENIED;
	}
	if (disposition != nullptr)
		*disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
	*result = NewHandle(key->hive, view32, path, access);
	return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result)
{
	std::string path;
	bool view32 = false;
	const LONG checked = CheckTarget(key, subKey, access, result, &path, &view32);
	if (checked != ERROR_SUCCESS)
		return checked;
	if (!path.empty()) {
		Store store;
		store.Load();
		if (store.Find(key->hive, view32, path) == nullptr)
			return ERROR_FILE_NOT_FOUND;
	}
	*result = NewHandle(key->hive, view32, path, access);
	return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
	if (!IsValidKey(key))
		return ERROR_INVALID_HANDLE;
	if (data == nullptr && size != 0)
		return ERROR_INVALID_PARAMETER;
	if ((key->access & KEY_SET_VALUE) == 0 || key->path.empty())
		return ERROR_ACCESS_DENIED;
	WriteLock lock;
	Store store;
	if (!lock.Held() || !store.Load())
		return ERROR_ACCESS_DENIED;
	Key* stored = store.Find(key->hive, key->view32, key->path);
	if (stored == nullptr)
		return ERROR_FILE_NOT_FOUND;
	std::string bytes = size != 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
	Store::SetValue(stored, valueName != nullptr ? valueName : "", type, bytes);
	return store.Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
	if (!IsValidKey(key))
		return ERROR_INVALID_HANDLE;
	if (data != nullptr && size == nullptr)
		return ERROR_INVALID_PARAMETER;
	if ((key->access & KEY_QUERY_VALUE) == 0)
		return ERROR_ACCESS_DENIED;
	Store store;
	store.Load();
	Key* stored = store.Find(key->hive, key->view32, key->path);
	const Value* value = stored != nullptr ? Store::FindValue(*stored, valueName != nullptr ? valueName : "") : nullptr;
	if (value == nullptr)
		return ERROR_FILE_NOT_FOUND;
	if (type != nullptr)
		*type = value->type;
	DWORD needed = static_cast<DWORD>(value->data.size());
	if (data == nullptr) {
		if (size != nullptr)
			*size = needed;
		return ERROR_SUCCESS;
	}
	if (*size < needed) {
		*size = needed;
		return ERROR_MORE_DATA;
	}
	if (needed != 0)
		std::memcpy(data, value->data.data(), needed);
	*size = needed;
	return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
	if (IsRoot(key))
		return ERROR_SUCCESS;
	if (key == nullptr || OpenKeys().erase(key) == 0)
		return ERROR_INVALID_HANDLE;
	delete key;
	return ERROR_SUCCESS;
}

namespace zelwin {

Int32 OpenRegistryKeyCount()
{
	return static_cast<Int32>(OpenKeys().size());
}

} // namespace zelwin
