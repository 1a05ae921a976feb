/*
 * Plays the menu steps of a session through HostDrivers and lists the menus that have been
 * registered, both as indented lines of text. The count of menus already reported is kept between
 * calls, so NewMenus tells only what was added since its last call.
 */
#include "sim/host/SessionPlayer.h"

#include "sim/host/HostDrivers.h"
#include "sim/host/HostServices.h"
#include "sim/host/HostStore.h"
#include "sim/host/SimHost.h"

namespace sim {

namespace {

// An item's text up to its first "^".
std::string ItemText(const std::string& text)
{
	return text.substr(0, text.find('^'));
}

}  // namespace

// True means that the step was a menu step, not that it went well: an error is told in failure.
// Other words return false with lines and failure untouched.
bool SessionPlayer::Play(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure)
{
	if (step.word != "menu")
		return false;
	// Only a step with exactly two numbers names its menu; otherwise the default one is meant.
	const Int16 menuId = step.numbers.size() == 2 ? static_cast<Int16>(step.numbers[0]) : DefaultMenu;
	const Int32 item = static_cast<Int32>(step.number);
	const GSErrCode answer = HostDrivers(host).ChooseMenu(menuId, item);
	const std::string text = "menu " + std::to_string(menuId) + " " + std::to_string(item) + " -> ";
	if (answer == HostDrivers::NotDelivered)
		lines.push_back(PlayedLine{1, text + "not delivered"});
	else if (answer == HostDrivers::Threw)
		failure = text + "the handler let an exception escape";
	else if (answer != NoError)
		failure = text + std::to_string(answer);
	else
		lines.push_back(PlayedLine{1, text + "0"});
	return true;
}

std::vector<PlayedLine> SessionPlayer::NewMenus()
{
	std::vector<PlayedLine> lines;
	const std::vector<RegisteredMenu>& registered = host.Store().Handlers().menus;
	// A list shorter than what was reported must have been started anew, so reporting restarts
	// with its first menu.
	if (registered.size() < reportedMenus)
		reportedMenus = 0;
	for (; reportedMenus < registered.size(); ++reportedMenus) {
		const Int16 menuId = registered[reportedMenus].menuId;
		const HostMenu* menu = FindHostMenu(host.Store(), menuId);
		if (menu == nullptr) {
			lines.push_back(PlayedLine{1, "menu " + std::to_string(menuId) + " without its string list"});
			continue;
		}
		lines.push_back(PlayedLine{1, "menu " + std::to_string(menuId) + " " + QuotedText(menu->title)});
		for (std::size_t i = 0; i < menu->items.size(); ++i)
			lines.push_back(PlayedLine{2, std::to_string(i + 1) + " " + QuotedText(ItemText(menu->items[i].text))});
	}
	return lines;
}

}  // namespace sim
