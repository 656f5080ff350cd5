#!/usr/bin/python3
"""Runs Orca with everything it says written to FILE as it comes (Orca's own --debug-file is
buffered, so what it said before a stop would be lost) and no speech server: a screen reader in a
test has no ears, and speech-dispatcher would stay behind it.
    orca_logged.py FILE [ORCA-OPTION...]"""
import runpy
import sys

import orca.debug as debug
import orca.settings as settings

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_ALL
debug.debugFile = open(sys.argv[1], "w", buffering=1)
# Speech stays on (what Orca would say is still made and logged) without a server to send it to.
settings.speechServerFactory = "no-speech-server"
settings.speechFactoryModules = []
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
