// y = d + (a − d) / [1 + (x/c)^b]^g
FormulaPicture {
    objectName: "formula-5pl"
    image: "5pl.svg"
    pictureHeight: 48
}
