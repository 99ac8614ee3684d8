// On Windows the fixture's resources are the test program's own, compiled by windres; the
// backend finds them there, so the tables are empty.
#include "tests/shared/framework_fixture_resources.h"

const platform::ResourceBundle& FrameworkFixtureResources()
{
    static const platform::ResourceBundle none{};
    return none;
}
