# The releases are written once, in NEWS.md (packaging/releases.awk reads
# it): the newest one's date goes into the metainfo, the manual page and the
# package's changelog, and its version must be the one in project().
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/NEWS.md ${CMAKE_CURRENT_LIST_DIR}/releases.awk)
execute_process(COMMAND awk -v format=latest -f ${CMAKE_CURRENT_LIST_DIR}/releases.awk
                        ${PROJECT_SOURCE_DIR}/NEWS.md
                OUTPUT_VARIABLE velkaro_latest_release OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE " " ";" velkaro_latest_release "${velkaro_latest_release}")
list(GET velkaro_latest_release 0 velkaro_news_version)
list(GET velkaro_latest_release 1 VELKARO_RELEASE_DATE)
if(NOT velkaro_news_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md's newest release is ${velkaro_news_version}, project() says "
                      "${PROJECT_VERSION}: add its notes to NEWS.md (## VERSION (YYYY-MM-DD))")
endif()
