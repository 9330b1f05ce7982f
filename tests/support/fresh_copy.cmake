# cmake -DSRC=folder -DDST=folder -P fresh_copy.cmake: DST becomes a fresh copy of SRC.
file(REMOVE_RECURSE "${DST}" "${DST}-cloud")
file(COPY "${SRC}/" DESTINATION "${DST}")
