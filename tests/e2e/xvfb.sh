#!/usr/bin/env bash
# xvfb.sh <command> [args...]: runs the command under a new virtual X server, the one that the
# end-to-end tests, the tools and the benchmarks start when there is no display. The screen is
# 1920x1080x24 unless BK_XVFB_SCREEN says otherwise (for example 3840x1480x24).
# -noreset: by default Xvfb resets when its last client leaves, and a program that connects during
# the reset is refused ("could not connect to display") and aborts; the tests close the program
# and start it again, so they would hit that now and then.
exec xvfb-run -a -s "-screen 0 ${BK_XVFB_SCREEN:-1920x1080x24} -noreset" "$@"
