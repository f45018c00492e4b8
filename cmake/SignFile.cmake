# Signs one executable in place with osslsigncode, Authenticode with SHA-256 (cmake -P; run
# by the build right after the link, see Signing.cmake, and by the signing tests):
#   -DOSSLSIGNCODE=... -DFILE=... -DPKCS12=... -DPASSWORD_FILE=... [-DTIMESTAMP_URL=...]
# osslsigncode appends the certificate table behind the last section and rewrites the PE
# checksum; it changes no other byte. The signed file replaces FILE only when signing
# succeeded. On failure FILE is deleted: a build that stops there leaves no unsigned
# setup that looks finished, and the next build links and signs it again.
foreach(var OSSLSIGNCODE FILE PKCS12 PASSWORD_FILE)
  if(NOT ${var})
    message(FATAL_ERROR "SignFile.cmake: -D${var}=... missing")
  endif()
endforeach()

set(args sign -pkcs12 "${PKCS12}" -readpass "${PASSWORD_FILE}" -h sha256)
if(TIMESTAMP_URL)
  list(APPEND args -ts "${TIMESTAMP_URL}")
endif()
set(signed "${FILE}.signing")
file(REMOVE "${signed}")
execute_process(COMMAND "${OSSLSIGNCODE}" ${args} -in "${FILE}" -out "${signed}"
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed OR NOT EXISTS "${signed}")
  file(REMOVE "${signed}" "${FILE}")
  message(FATAL_ERROR "Could not sign ${FILE}, removed it (osslsigncode: ${failed}):\n${log}")
endif()
file(CHMOD "${signed}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME "${signed}" "${FILE}")
