// Binds a Time member to an element or attribute whose text is an ISO 8601 date, time of day or
// both, in the extended form.
#pragma once

#include "framework/core/time/Time.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class XMLDateTime : public XMLUnit {
public:
	// The text forms.
	enum Form : UInt32 {
		DateAndTime = 0,      // YYYY-MM-DDThh:mm:ss
		DateOnly = 1,         // YYYY-MM-DD
		TimeOnly = 2,         // hh:mm:ss
		DateTimeAndZone = 3,  // YYYY-MM-DDThh:mm:ss and the zone: "Z", or "+hh:mm" / "-hh:mm"
		TimeAndZone = 4       // hh:mm:ss and the zone
	};

	// A null prefix is none.
	XMLDateTime(Time* target, const char* tag, bool isAttribute = false, const char* prefix = nullptr);

	// The target becomes the current time (with form 1 at midnight, with form 2 on the empty date).
	void Clear() override;
	// Accepts a text of the form (trailing characters beyond it are not looked at) and assigns it to
	// the target; a year has four digits, or five past 9999, and may carry a "+". The empty date
	// "0000-00-00" is taken as the date that ClearDate leaves. A refused text leaves the target as
	// it was. Forms 3 and 4 give the target the text's zone offset, fractional seconds its
	// microseconds.
	bool SetText(const String& text) override;
	// The target in the form; forms 3 and 4 with the target's own zone offset. False for what no
	// text of the form can hold, so that nothing is written that SetText refuses: a zone offset
	// beyond 23:59, a date that is neither real (month 1-12, day 1-31) nor empty, an hour past 23,
	// a minute or second past 59.
	bool GetText(String& out) const override;

	const char* GetTag() const override;
	const char* GetPrefix() const override;
	void SetPrefix(const char* prefix) override;

	// Stores and answers the form; a form above 4 writes nothing and accepts no text.
	virtual UInt32 SetForm(UInt32 form);
	// A text has been accepted since construction or the last Clear.
	virtual bool WasRead() const;
	virtual UInt32 GetForm() const;
	// The target holds no accepted text: what it had at construction, or the clock's time from Clear.
	virtual bool HoldsDefault() const;

private:
	Time* target;
	Time value;  // the last accepted text's time
	const char* tag;
	const char* prefix;
	UInt32 form;
	bool read;
	bool holdsDefault;
};

} // namespace morvanix
