# cmake -DTEXT=<preprocessed header> -DSUM=<header>.gch.sum -P HoravantPchSum.cmake
# Writes the checksum ccache hashes in place of the precompiled header (see HoravantPch.cmake).
file(SHA256 "${TEXT}" checksum)
file(WRITE "${SUM}" "${checksum}\n")
