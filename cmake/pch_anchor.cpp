// Anchors the precompiled header of the folders above platform.
