/*
 * Answers with a fixed text, whatever state the object is in.
 */
#include "framework/model/Detail.h"

namespace morvanix {

String Detail::GetTypeName() const
{
	return String("Detail");
}

}  // namespace morvanix
