/*
 * Hands the command line to the application class and returns its result as the exit code.
 */
#include "platform/app/application.h"

int main(int argc, char** argv) { return furrow::Application::Main(argc, argv); }
