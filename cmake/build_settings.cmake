# Turns build-settings.json (shared with the interface build) into the generated header
# build_settings.h, so the host reads nothing from disk at run time.
set(ORVEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(ORVEL_BUILD_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/build-settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVEL_BUILD_SETTINGS_FILE})

file(READ ${ORVEL_BUILD_SETTINGS_FILE} _orvel_settings)
string(JSON ORVEL_SERVICE_BASE_URL GET "${_orvel_settings}" serviceBaseUrl)
string(JSON ORVEL_WEB_APP_ORIGIN GET "${_orvel_settings}" webAppOrigin)
string(JSON ORVEL_UPDATE_PUBLIC_KEY GET "${_orvel_settings}" updatePublicKey)

# The policy needs the service's origin (scheme and authority), not its base address.
string(REGEX MATCH "^[A-Za-z][A-Za-z0-9+.-]*://[^/?#]+" ORVEL_SERVICE_ORIGIN "${ORVEL_SERVICE_BASE_URL}")
if(NOT ORVEL_SERVICE_ORIGIN)
  message(FATAL_ERROR "build-settings.json: serviceBaseUrl is not an absolute address: ${ORVEL_SERVICE_BASE_URL}")
endif()

string(JSON _orvel_endpoint_count LENGTH "${_orvel_settings}" updateEndpoints)
set(ORVEL_UPDATE_ENDPOINT_LINES "")
if(_orvel_endpoint_count GREATER 0)
  math(EXPR _orvel_last_endpoint "${_orvel_endpoint_count} - 1")
  foreach(_index RANGE ${_orvel_last_endpoint})
    string(JSON _endpoint GET "${_orvel_settings}" updateEndpoints ${_index})
    string(APPEND ORVEL_UPDATE_ENDPOINT_LINES "    R\"orvel(${_endpoint})orvel\",\n")
  endforeach()
endif()
set(ORVEL_UPDATE_ENDPOINT_COUNT ${_orvel_endpoint_count})

if(ORVEL_DEV_SERVER)
  set(ORVEL_DOCUMENT_ORIGIN "http://127.0.0.1:5173")
else()
  set(ORVEL_DOCUMENT_ORIGIN "orvel://app")
endif()
set(ORVEL_DOCUMENT_URL "${ORVEL_DOCUMENT_ORIGIN}/index.html")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${ORVEL_GENERATED_DIR}/build_settings.h @ONLY)
