target_sources(tolva_core PRIVATE
  editor/CharModel.cpp
  editor/DocumentText.cpp
)
