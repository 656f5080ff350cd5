target_sources(tolva_core PRIVATE
  editor/CharModel.cpp
  editor/DocumentText.cpp
  editor/ModelPaste.cpp
)
target_sources(tolva_ui PRIVATE
  editor/RichTextBox.cpp
)
