// expect: 5: cannot be followed: a comment is not closed
namespace {
namespace unclosed_comment_test {
}  // namespace unclosed_comment_test
/* the comment
}  // namespace
