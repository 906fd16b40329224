# Writes the site's service worker from its source: the files the worker keeps, and the build's
# name, a hash of those files, so that a deployment with any file changed is a new worker whose
# cache has a name of its own. Run by the browser build after the game links:
#
#   cmake -DSITE=build/web/site -DWORKER=.../service-worker.js -DFILES=index.html,coatwork.js,... -P stamp-worker.cmake
foreach(name SITE WORKER FILES)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "stamp-worker.cmake: -D${name}=... is missing")
  endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
set(listing "")
set(quoted "")
foreach(file ${FILES})
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "stamp-worker.cmake: ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND listing "${hash}  ${file}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING "${build}" 0 16 COATWORK_BUILD)
list(JOIN quoted ", " COATWORK_FILES)
configure_file("${WORKER}" "${SITE}/service-worker.js" @ONLY)

# An older build put the browser backend's tests in the site; they belong in test-site/ now, and
# stay out of the folder that is published.
file(REMOVE "${SITE}/tests.html" "${SITE}/coatwork_web_tests.js" "${SITE}/coatwork_web_tests.wasm")
