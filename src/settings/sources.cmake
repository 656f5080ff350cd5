target_sources(tolva_core PRIVATE
  settings/Settings.cpp
)
