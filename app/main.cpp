/*
 * Runs theApp with the program's resources and returns the runner's result.
 */
#include "app/sumflash_app.h"

#include "res/sumflash_resources.h"

int main(int argc, char** argv)
{
    return platform::RunApplication(theApp, argc, argv, SumflashResources());
}
