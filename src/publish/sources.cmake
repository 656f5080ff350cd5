# Publishing a page to the user's site: settings, secret store, upload (libcurl), the check
# afterwards. Plain code over Qt Core/Network (no widgets), in a library of its own so that only
# the editor and tolva-convert link libcurl and QtKeychain.
find_package(Qt6 REQUIRED COMPONENTS Network)
find_package(Qt6Keychain REQUIRED)
find_package(CURL REQUIRED)

add_library(tolva_publish STATIC)
target_sources(tolva_publish PRIVATE
  publish/PublishSettings.cpp
  publish/PublishStaging.cpp
  publish/PasswordStore.cpp
  publish/UploadPlan.cpp
  publish/HostKeys.cpp
  publish/FolderSite.cpp
  publish/CurlSite.cpp
  publish/Upload.cpp
  publish/PublishMessages.cpp
  publish/PublishedCheck.cpp
)
target_link_libraries(tolva_publish PUBLIC tolva_core Qt6::Network PRIVATE Qt6Keychain::Qt6Keychain CURL::libcurl)
target_compile_definitions(tolva_publish PRIVATE QT_NO_CAST_FROM_ASCII)
tolva_strict(tolva_publish)
target_link_libraries(tolva_ui PUBLIC tolva_publish)
