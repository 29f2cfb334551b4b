/*
 * Starts the program; theApp is constructed before main hands control to AfxWinMain.
 */
#include "app/frontend_app.h"

CFrontendApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
