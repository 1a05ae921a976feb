// A preference package: one XML record with a time stamp, stored in a package store under its
// four-character id and read back by its element name (the record's tag).
#pragma once

#include "framework/core/time/Time.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class Package : public XMLAssembly {
public:
	// The time stamp is now.
	Package();
	Package(const Package& other);
	Package& operator=(const Package& other);
	~Package() override;

	// A new package of the same kind with the same values.
	virtual Package* Clone() const = 0;
	virtual Package* Copy() const;
	// A package of the same kind with default values.
	virtual Package* CopyEmpty() const;
	virtual UInt32 GetPackageID() const = 0;
	virtual Time GetTimeStamp() const;
	// What a filtered store copy keeps of this package; none by default.
	virtual Package* ExportCopy() const;
	// Takes what it wants of an incoming package of the same id; nothing by default.
	virtual void Merge(const Package* other);
	virtual bool IsActive() const;
	// The time stamp becomes now.
	virtual void Touch();

protected:
	Time timeStamp;
};

}  // namespace morvanix
