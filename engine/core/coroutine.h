#pragma once
// The coroutine vocabulary the routines use, as td::coroutine_handle, td::suspend_always and
// friends. Standard libraries with <coroutine> give the std:: names; the browser build's library
// (clang 14's libc++) still has them only under std::experimental, which the compiler accepts
// with a deprecation warning at every coroutine. That warning says nothing about our code, so it
// is silenced here and only that one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace td {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace td
#else
#include <experimental/coroutine>
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace td {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace td
#endif
