// expect: 7: 'using namespace std' in namespace morvanix, outside an anonymous namespace
// expect: 9: 'struct Helper' leaves a name in namespace morvanix, outside an anonymous namespace
// expect: 15: 'bool Ready' leaves a name in namespace enclosing_namespace_test, outside an anonymous namespace
#include <string>

namespace morvanix {
using namespace std;

struct Helper {};

}  // namespace morvanix

// The file's own namespace without the anonymous one around it is shared with any file that names it.
namespace enclosing_namespace_test {
bool Ready = true;
}  // namespace enclosing_namespace_test
