// The add-on's string lists, by resource id: items are counted from 1 (resources/strings). The
// menu and prompt lists and the dialogs keep their ids with the classes that own them.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace zellink {
namespace ResourceIds {

constexpr Int16 ProgressTexts = 32520;   // progress window titles and phase texts
constexpr Int16 StateTexts = 32521;      // annotation state names (item state + 1)
constexpr Int16 MessageTexts = 32522;    // prompts and notifications of the tools
constexpr Int16 QuestionTexts = 32523;   // questions and warnings of the tools
constexpr Int16 ErrorTexts = 32524;      // error alerts
constexpr Int16 ExchangeTexts = 32525;   // exchange file base names and the exchange folder
constexpr Int16 UndoNames = 32526;       // names of the undoable host steps
constexpr Int16 AddonTexts = 32528;      // the add-on's name and description
constexpr Int16 FrameworkTexts = 32760;  // the framework's own texts

}  // namespace ResourceIds
}  // namespace zellink
