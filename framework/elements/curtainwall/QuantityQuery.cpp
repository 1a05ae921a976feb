#include "framework/elements/curtainwall/QuantityQuery.h"

#include <cstring>

#include "framework/model/elements/ElementEdit.h"

namespace morvanix {

namespace {

// The query's values after asking for the one at byte; all zero when the host fails.
void Ask(ElementEdit& edit, const ElementRove& rove, std::size_t byte)
{
	if (byte < sizeof edit.GetMask().bytes)
		edit.SetFlag(&edit.GetMask().bytes[byte]);
	edit.Apply(rove);
}

}  // namespace

double QueryQuantity(const ElementRove& rove, std::size_t byte)
{
	ElementEdit edit;
	Ask(edit, rove, byte);
	return edit.GetDouble(byte);
}

Int32 QueryQuantityInt32(const ElementRove& rove, std::size_t byte)
{
	ElementEdit edit;
	Ask(edit, rove, byte);
	Int32 value = 0;
	if (byte + sizeof value <= sizeof edit.GetValues().bytes)
		std::memcpy(&value, edit.GetValues().bytes + byte, sizeof value);
	return value;
}

}  // namespace morvanix
