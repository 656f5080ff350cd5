target_sources(tolva_core PRIVATE
  document/DocumentFile.cpp
  document/DocumentPair.cpp
)
target_sources(tolva_ui PRIVATE
  document/DocumentCommands.cpp
)
