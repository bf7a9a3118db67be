#include "client/ui/notice/NoticeView.h"

#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/notice/NoticeMgr.h"

CNoticeView::CNoticeView() = default;
CNoticeView::~CNoticeView() = default;

void CNoticeView::Draw(IDirect3DDevice8* device, const CNoticeMgr& notices, int screenWidth)
{
    std::vector<std::string> lines;
    uint32_t colour = 0;
    if (!notices.GetFrontPage(lines, colour))
    {
        // The last page's lines go with it: a view with nothing on show holds no string textures.
        Clear();
        return;
    }
    const int left = (screenWidth - CNoticeMgr::kBandWidth) / 2;
    if (lines != m_lines || colour != m_colour)
    {
        m_labels.clear();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const int top = CNoticeMgr::kLineHeight * static_cast<int>(i);
            auto label = std::make_unique<CGUILabel>();
            label->SetAutoSize(true);
            label->SetMargins(left + kTextInset, top, left + CNoticeMgr::kBandWidth - kTextInset,
                              top + CNoticeMgr::kLineHeight);
            label->SetAlign(GUIAlign::Centre);
            label->SetTextColor(colour);
            // Outlined, so that the line reads over bright ground seen through the strip.
            label->GetTextObject().SetDrawType(TextDrawType::Border);
            label->SetText(lines[i]);
            m_labels.push_back(std::move(label));
        }
        m_lines = std::move(lines);
        m_colour = colour;
    }
    for (size_t i = 0; i < m_labels.size(); ++i)
    {
        const int top = CNoticeMgr::kLineHeight * static_cast<int>(i);
        DrawFilledRect(device, left, top, left + CNoticeMgr::kBandWidth, top + CNoticeMgr::kLineHeight, 0, kStripAlpha);
        // A label draws where it is told; its own place is where its alignment put it.
        m_labels[i]->Render(m_labels[i]->GetX(), m_labels[i]->GetY());
    }
}

void CNoticeView::Clear()
{
    m_labels.clear();
    m_lines.clear();
    m_colour = 0;
}

CNoticeView& GetNoticeView()
{
    static CNoticeView view;
    return view;
}
