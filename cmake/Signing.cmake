# Authenticode signing (SHA-256, osslsigncode) of a program right after it is linked:
#   cmake --preset windows -DSIGN_PKCS12=/path/cert.p12 -DSIGN_PASSWORD_FILE=/path/password
#         [-DSIGN_TIMESTAMP_URL=http://timestamp.example]
# osslsigncode reads the password from its file (-readpass), so it never stands on a
# command line that other users can list.
#
#   sign_after_link(<target>)   signs <target>'s file as the last step of its link

set(SIGNING_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file with the code-signing certificate and its key; empty: no signature")
set(SIGN_PASSWORD_FILE "" CACHE FILEPATH "File whose first line is the password of SIGN_PKCS12")
set(SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server for the signature; empty: no time stamp")

function(sign_after_link target)
  if(NOT SIGN_PKCS12)
    if(SIGN_PASSWORD_FILE OR SIGN_TIMESTAMP_URL)
      message(FATAL_ERROR "SIGN_PASSWORD_FILE and SIGN_TIMESTAMP_URL need SIGN_PKCS12, the certificate to sign with")
    endif()
    return()
  endif()
  foreach(var SIGN_PKCS12 SIGN_PASSWORD_FILE)
    if(NOT IS_ABSOLUTE "${${var}}" OR NOT EXISTS "${${var}}" OR IS_DIRECTORY "${${var}}")
      message(FATAL_ERROR "${var}=${${var}}: no such file (give the absolute path of a file)")
    endif()
  endforeach()
  find_program(OSSLSIGNCODE osslsigncode)
  if(NOT OSSLSIGNCODE)
    message(FATAL_ERROR "Signing needs osslsigncode (scripts/bootstrap installs it)")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DOSSLSIGNCODE=${OSSLSIGNCODE}" "-DFILE=$<TARGET_FILE:${target}>"
            "-DPKCS12=${SIGN_PKCS12}" "-DPASSWORD_FILE=${SIGN_PASSWORD_FILE}" "-DTIMESTAMP_URL=${SIGN_TIMESTAMP_URL}"
            -P "${SIGNING_DIR}/SignFile.cmake"
    COMMENT "Signing $<TARGET_FILE_NAME:${target}>"
    VERBATIM)
  # Another certificate in the same file links (and so signs) the program again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${SIGN_PKCS12}")
endfunction()
