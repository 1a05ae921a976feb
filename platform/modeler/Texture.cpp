/*
 * Keeps a texture's pixel buffer at exactly the size its dimensions call for.
 */
#include "platform/modeler/Texture.h"

#include <cstring>

namespace GSModeler {

Texture::Texture(const std::string& name, Int32 width, Int32 height, std::vector<UInt8> pixels)
	: name_(name), width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), pixels_(std::move(pixels))
{
	// Widened before multiplying; 2 x 3 pixels give 24 bytes, a negative side gives none.
	pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
}

void Texture::GetPixels(void* buffer) const
{
	if (buffer != nullptr && !pixels_.empty())
		std::memcpy(buffer, pixels_.data(), pixels_.size());
}

}  // namespace GSModeler
