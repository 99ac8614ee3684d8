#!/bin/sh
# makensis for CPack, making a 64-bit installer: the program is 64-bit, and so the
# installer runs wherever it does (a 64-bit Wine without its 32-bit half included).
exec makensis "-XTarget amd64-unicode" "$@"
