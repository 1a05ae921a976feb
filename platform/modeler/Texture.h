// A texture of the host's 3D model: its status bits, size and name, and its pixels, 4 bytes each
// (red, green, blue, alpha), row by row.
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace GSModeler {

class Texture {
public:
	Texture() = default;
	// width x height pixels; pixels must hold width x height x 4 bytes (it is cut or padded with 0).
	Texture(const std::string& name, Int32 width, Int32 height, std::vector<UInt8> pixels);

	UInt32 status = 0;
	bool empty = false;
	double size = 1.0;

	const std::string& GetName() const { return name_; }
	Int32 GetWidth() const { return width_; }
	Int32 GetHeight() const { return height_; }
	// Writes width x height x 4 bytes into buffer.
	void GetPixels(void* buffer) const;

private:
	std::string name_;
	Int32 width_ = 0;
	Int32 height_ = 0;
	std::vector<UInt8> pixels_;
};

}  // namespace GSModeler
