/*
 * Test entry point. It chooses the application class by build define and runs it on the offscreen
 * platform. It then initializes the topic unit and, in the guarded build, turns any exception that
 * reaches the application's handler into a failure of the running test. Last, it runs all tests.
 */
#include "topic/QZTopicStartup.h"

#include <gtest/gtest.h>
#if defined(LINGROVE_TEST_GUARDED)
#include "platform/crash/CrashReport.h"
#include "platform/crash/GuardedApplication.h"
using TestApplication = platform::crash::GuardedApplication;
#elif defined(LINGROVE_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    // Documents need fonts, widgets no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before this line to take effect, and the application must
    // exist before the topic unit and the tests start.
    TestApplication app(argc, argv);
    InitializeTopicUnit();
#if defined(LINGROVE_TEST_GUARDED)
    // The program would show its error report: the running test fails.
    platform::crash::setExceptionHandler([](std::exception_ptr AException) {
        // ADD_FAILURE records the failure and lets the test go on, rather than ending the run.
        ADD_FAILURE() << "An exception reached the application's handler: "
                      << platform::crash::exceptionMessage(AException).toStdString();
    });
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
