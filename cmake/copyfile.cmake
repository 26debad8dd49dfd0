# Copies SOURCE to DESTINATION for a build rule: under a name beside the destination first,
# renamed into place when complete, so that a killed copy never leaves a half file and a link
# of the destination's name is replaced, not written through.
#   cmake -DSOURCE=<file> -DDESTINATION=<file> -P copyfile.cmake
set(partial "${DESTINATION}.partial")
file(REMOVE "${partial}")
file(COPY_FILE "${SOURCE}" "${partial}")
file(RENAME "${partial}" "${DESTINATION}")
