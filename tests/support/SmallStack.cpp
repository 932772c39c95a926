/*
 * Runs a callable on a pthread whose stack size is set through its attributes, and joins it before
 * returning, so the borrowed `work` outlives the thread.
 */
#include "support/SmallStack.h"

#include <gtest/gtest.h>
#include <pthread.h>

namespace testsupport {

namespace {

void* RunWork(void* argument) {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
}

}  // namespace

void RunOnStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    const int sized = pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    const int created =
        sized == 0 ? pthread_create(&thread, &attributes, RunWork, const_cast<std::function<void()>*>(&work))
                   : -1;
    // Destroyed before the assertions, because a failing ASSERT returns from the function at once.
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(sized, 0) << "a stack of " << bytes << " bytes";
    ASSERT_EQ(created, 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

}  // namespace testsupport
