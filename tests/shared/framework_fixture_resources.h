// The shared framework suites' resources, translated from framework_fixture.rc on Qt.
#pragma once

#include "framework/resource_bundle.h"

const platform::ResourceBundle& FrameworkFixtureResources();
