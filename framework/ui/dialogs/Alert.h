// The system's modal message boxes, shown through the dialog manager's alert: a warning, an
// error, a confirmation with two buttons, a notification, or an alert with up to three buttons of
// the caller's wording. Each blocks until the user presses a button.
#pragma once

#include "framework/core/host/FrameworkText.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Alert {
public:
	// The framework's own texts: the default titles and buttons.
	static constexpr Int32 FrameworkTexts = frameworktext::List;
	static constexpr Int32 NotificationItem = frameworktext::Notification;
	static constexpr Int32 WarningItem = frameworktext::Warning;
	static constexpr Int32 ErrorItem = frameworktext::Error;
	static constexpr Int32 ConfirmationItem = frameworktext::Confirmation;
	static constexpr Int32 OKItem = frameworktext::OK;
	static constexpr Int32 CancelItem = frameworktext::Cancel;

	// kind: the host's alert type, which selects the icon (-1 error, -2 warning, -3 information).
	Alert(Int16 kind, const String& title);
	virtual ~Alert();

	// The text with one button, always the literal "OK"; 0 whichever way the user closed it.
	virtual Int16 Show(const String& text);

	String GetTitle() const { return title; }
	Int16 GetKind() const { return kind; }

protected:
	// Replaces an empty title by that item of the framework's texts.
	void DefaultTitle(Int32 item);
	// The dialog manager's alert with this alert's kind and title and no small text.
	Int16 ShowAlert(Int16 alertKind, const String& text, const String& first, const String& second,
					const String& third) const;
	// The text itself, or that item of the framework's texts when it is empty.
	static String OrFrameworkText(const String& text, Int32 item);

private:
	Int16 kind;
	String title;
};

class WarnAlert : public Alert {
public:
	// An empty title becomes "Warning".
	explicit WarnAlert(const String& title);
};

class ErrorAlert : public Alert {
public:
	// An empty title becomes "Error".
	explicit ErrorAlert(const String& title);
};

class ConfirmAlert : public Alert {
public:
	// An empty title becomes "Confirmation".
	explicit ConfirmAlert(const String& title);

	using Alert::Show;
	// Two buttons; empty texts show the framework's "OK" and "Cancel". The host's answer: 1 for the
	// confirm button, 2 for the cancel button.
	virtual Int16 Show(const String& text, const String& confirmText, const String& cancelText);
};

class NotifyAlert : public Alert {
public:
	// An empty title becomes "Notification"; the information icon.
	explicit NotifyAlert(const String& title);
};

class CustomAlert : public Alert {
public:
	// The title stays as given, empty or not.
	CustomAlert(const String& title, const String& first, const String& second, const String& third);

	// Up to three buttons; an empty first text shows the framework's "OK", the other two go as
	// they are. The number of the button pressed (1, 2 or 3).
	Int16 Show(const String& text) override;

private:
	String first;
	String second;
	String third;
};

}  // namespace morvanix
