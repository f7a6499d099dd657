#include <gmock/gmock.h>
#include <stdlib.h>

#include <QCoreApplication>

// GSettings reads its environment once, at its first use: the fixture schemas and a backend
// in memory have to be in place before any test runs.
int main(int argc, char** argv) {
    setenv("GSETTINGS_SCHEMA_DIR", QUORELLE_SHELL_SCHEMAS, 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    testing::InitGoogleMock(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
