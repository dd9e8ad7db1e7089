// The whole tvrgraph run, callable in-process: parses argv, reads the
// pattern file, writes the requested files and returns the exit status.
#pragma once

int tvrgraph_main(int argc, char **argv);
